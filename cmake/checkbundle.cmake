# Checks that a bundle holds everything the build delivers, each file where a
# host looks for it and of the right kind, and nothing else:
# - the Linux module, an x86-64 ELF shared object;
# - the editor's description and ten bitmaps, equal to the project's files;
# - unless the build is configured without it, the Windows module, an x86-64
#   PE32+ DLL that exports exactly the three VST 3 entry points.
# Every problem is named, with the reason, and the check fails.
#
#   cmake -DBUILD=<build dir> [-DBUNDLE=<bundle>] [-DCOMPARE_WITH_BUILT=ON] -P checkbundle.cmake
#   cmake -DBUILD=<build dir> -DINSTALL_RECORD=<file> -P checkbundle.cmake
#
# BUNDLE defaults to the build's own bundle. COMPARE_WITH_BUILT also wants
# every file equal to the build's own (a copy about to be installed).
# INSTALL_RECORD names the file in which the build command wrote where it
# installed the bundle; that installed copy must equal the built one. Without
# the record there is nothing to compare ("no installed copy"), which fails
# only under CI, where the build command must have run.
cmake_minimum_required(VERSION 3.22)
if(NOT BUILD)
  message(FATAL_ERROR "BUILD is not set")
endif()
if(NOT EXISTS "${BUILD}/deliverables.cmake")
  message(FATAL_ERROR "${BUILD} is not a configured build folder (no deliverables.cmake): run scripts/build.sh")
endif()
include("${BUILD}/deliverables.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/peexports.cmake")

if(INSTALL_RECORD)
  if(NOT EXISTS "${INSTALL_RECORD}")
    if("$ENV{CI}")
      message(FATAL_ERROR "No installed copy: the build command did not install the bundle (no ${INSTALL_RECORD})")
    endif()
    message("no installed copy to compare: run ./scripts/build.sh first")
    return()
  endif()
  file(STRINGS "${INSTALL_RECORD}" BUNDLE LIMIT_COUNT 1)
  set(COMPARE_WITH_BUILT ON)
endif()
if(NOT BUNDLE)
  set(BUNDLE "${BUNDLE_DIR}")
endif()

set(problems "")
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# Bytes [offset, offset + length) of a file as lower-case hex.
function(read_hex file offset length out)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${length} HEX)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# A little-endian number from hex bytes.
function(little_endian hex out)
  string(LENGTH "${hex}" digits)
  set(value 0)
  set(position ${digits})
  while(position GREATER 0)
    math(EXPR position "${position} - 2")
    string(SUBSTRING "${hex}" ${position} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endwhile()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# True when the file exists and is not empty; else names the problem and
# `why` it is missing.
function(require_file relative what why out_present)
  set(path "${BUNDLE}/${relative}")
  if(COMPARE_WITH_BUILT)
    set(why "the copy lacks it")
  endif()
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    set(problems "${problems};${relative} (${what}) is missing: ${why}" PARENT_SCOPE)
    set(${out_present} FALSE PARENT_SCOPE)
    return()
  endif()
  file(SIZE "${path}" size)
  if(size EQUAL 0)
    set(problems "${problems};${relative} (${what}) is empty" PARENT_SCOPE)
    set(${out_present} FALSE PARENT_SCOPE)
    return()
  endif()
  set(${out_present} TRUE PARENT_SCOPE)
endfunction()

set(expected "${LINUX_MODULE}")

# The Linux module: ELF, 64-bit, little-endian, shared object, x86-64.
require_file("${LINUX_MODULE}" "the Linux module" "the build did not link it" present)
if(present)
  read_hex("${BUNDLE}/${LINUX_MODULE}" 0 20 header)
  string(SUBSTRING "${header}" 0 12 identity)
  string(SUBSTRING "${header}" 32 8 type_and_machine)
  if(NOT identity STREQUAL "7f454c460201" OR NOT type_and_machine STREQUAL "03003e00")
    problem("${LINUX_MODULE} (the Linux module) is not an x86-64 ELF shared object")
  endif()
endif()

# The editor's files, equal to the project's.
foreach(source IN LISTS RESOURCE_SOURCES)
  get_filename_component(name "${source}" NAME)
  set(relative "Contents/Resources/${name}")
  list(APPEND expected "${relative}")
  require_file("${relative}" "an editor file" "the build did not copy it" present)
  if(present)
    file(SHA256 "${source}" wanted)
    file(SHA256 "${BUNDLE}/${relative}" found)
    if(NOT found STREQUAL wanted)
      problem("${relative} differs from ${source}")
    endif()
  endif()
endforeach()

# The Windows module: MZ, then at e_lfanew "PE\0\0", machine x86-64, the DLL
# flag, and the PE32+ optional header; its export table through objdump.
if(WINDOWS_MODULE)
  list(APPEND expected "${WINDOWS_MODULE}")
  require_file("${WINDOWS_MODULE}" "the Windows module" "the Windows cross build did not put it there" present)
  if(present)
    set(module "${BUNDLE}/${WINDOWS_MODULE}")
    set(is_pe32plus_dll FALSE)
    file(SIZE "${module}" size)
    read_hex("${module}" 0 64 dos)
    if(size GREATER 64 AND dos MATCHES "^4d5a")
      string(SUBSTRING "${dos}" 120 8 lfanew_hex)
      little_endian("${lfanew_hex}" lfanew)
      if(lfanew GREATER 0 AND lfanew LESS size)
        read_hex("${module}" ${lfanew} 26 pe)
        string(LENGTH "${pe}" pe_digits)
        if(pe_digits EQUAL 52)
          string(SUBSTRING "${pe}" 0 8 signature)
          string(SUBSTRING "${pe}" 8 4 machine)
          string(SUBSTRING "${pe}" 44 4 characteristics_hex)
          string(SUBSTRING "${pe}" 48 4 optional_magic)
          little_endian("${characteristics_hex}" characteristics)
          math(EXPR dll_flag "${characteristics} & 0x2000")
          if(signature STREQUAL "50450000" AND machine STREQUAL "6486" AND optional_magic STREQUAL "0b02"
             AND dll_flag)
            set(is_pe32plus_dll TRUE)
          endif()
        endif()
      endif()
    endif()
    if(NOT is_pe32plus_dll)
      problem("${WINDOWS_MODULE} (the Windows module) is not an x86-64 PE32+ DLL")
    elseif(WINDOWS_OBJDUMP)
      tamsirel_pe_exports("${WINDOWS_OBJDUMP}" "${module}" exports)
      if(NOT exports STREQUAL TAMSIREL_WINDOWS_ENTRY_POINTS)
        list(LENGTH exports count)
        if(count GREATER 8)
          set(exported "${count} names")
        else()
          list(JOIN exports ", " exported)
          set(exported "[${exported}]")
        endif()
        list(JOIN TAMSIREL_WINDOWS_ENTRY_POINTS ", " wanted)
        problem("${WINDOWS_MODULE} (the Windows module) exports ${exported}, not exactly ${wanted}")
      endif()
    endif()
  endif()
endif()

# Nothing else: no file of an older build.
file(GLOB_RECURSE found_files LIST_DIRECTORIES false RELATIVE "${BUNDLE}" "${BUNDLE}/*")
foreach(relative IN LISTS found_files)
  if(NOT relative IN_LIST expected)
    problem("${relative} does not belong to the bundle")
  endif()
endforeach()

# A copy: every file equal to the built one.
if(COMPARE_WITH_BUILT)
  foreach(relative IN LISTS expected)
    if(EXISTS "${BUNDLE}/${relative}" AND EXISTS "${BUNDLE_DIR}/${relative}")
      file(SHA256 "${BUNDLE}/${relative}" copied)
      file(SHA256 "${BUNDLE_DIR}/${relative}" built)
      if(NOT copied STREQUAL built)
        problem("${relative} differs from the built ${BUNDLE_DIR}/${relative}")
      endif()
    endif()
  endforeach()
endif()

list(REMOVE_ITEM problems "")
if(problems)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "${BUNDLE} is not the whole plug-in:\n  ${listed}")
endif()
list(LENGTH expected count)
if(WINDOWS_MODULE)
  set(windows "with the Windows module")
else()
  set(windows "without the Windows module: ${WINDOWS_LEFT_OUT}")
endif()
message(STATUS "${BUNDLE}: all ${count} files, ${windows}")
