# The bundle check against damaged copies of the built bundle: each must fail
# and name what is wrong; the intact copy must pass.
# cmake -DBUILD=<build dir> -DWORK=<scratch folder> -DCHECK=<checkbundle.cmake> -P check_bundle_refusals.cmake
cmake_minimum_required(VERSION 3.22)
foreach(var BUILD WORK CHECK)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
include("${BUILD}/deliverables.cmake")

set(failures "")
set(linux "${LINUX_MODULE}")
set(windows "${WINDOWS_MODULE}")
set(description "Contents/Resources/TMSL_editor.uidesc")
set(bitmap "Contents/Resources/TMSL_knob_white.png")

# Runs the check on a fresh copy of the built bundle after `damage` (a list of
# "remove|empty|append|replace|add <relative> [<from file>]" steps), with
# `options` for the check. The check must end in `outcome` (PASS or FAIL) and
# its output match the regular expression `expected`.
function(check_case name damage options outcome expected)
  set(copy "${WORK}/${name}")
  file(REMOVE_RECURSE "${copy}")
  file(MAKE_DIRECTORY "${copy}")
  file(COPY "${BUNDLE_DIR}/" DESTINATION "${copy}")
  foreach(step IN LISTS damage)
    string(REPLACE " " ";" words "${step}")
    list(GET words 0 action)
    list(GET words 1 relative)
    if(action STREQUAL "remove")
      file(REMOVE "${copy}/${relative}")
    elseif(action STREQUAL "empty")
      file(WRITE "${copy}/${relative}" "")
    elseif(action STREQUAL "append")
      file(APPEND "${copy}/${relative}" "x")
    elseif(action STREQUAL "replace")
      list(GET words 2 from)
      file(COPY_FILE "${from}" "${copy}/${relative}")
    elseif(action STREQUAL "add")
      file(WRITE "${copy}/${relative}" "left over")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${options} -DBUILD=${BUILD} -DBUNDLE=${copy} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "\n *" " " flat "${out}")
  string(REPLACE ";" "," flat "${flat}")
  if(outcome STREQUAL "PASS" AND result)
    set(failures "${failures};${name}: the check failed: ${flat}" PARENT_SCOPE)
  elseif(outcome STREQUAL "FAIL" AND NOT result)
    set(failures "${failures};${name}: the check passed: ${flat}" PARENT_SCOPE)
  elseif(NOT flat MATCHES "${expected}")
    set(failures "${failures};${name}: the check did not say [${expected}] but: ${flat}" PARENT_SCOPE)
  endif()
  file(REMOVE_RECURSE "${copy}")
endfunction()

# `options` go before the script's own: the environment through `cmake -E env`,
# then the cmake command and its -D settings.
set(cmake_plain "${CMAKE_COMMAND}")
set(compare "${CMAKE_COMMAND};-DCOMPARE_WITH_BUILT=ON")

check_case(intact "" "${cmake_plain}" PASS "all [0-9]+ files")
check_case(intact_copy "" "${compare}" PASS "all [0-9]+ files")
check_case(no_linux_module "remove ${linux}" "${cmake_plain}" FAIL
  "x86_64-linux/Tamsirel.so \\(the Linux module\\) is missing: the build did not link it")
check_case(empty_linux_module "empty ${linux}" "${cmake_plain}" FAIL "x86_64-linux/Tamsirel.so \\(the Linux module\\) is empty")
check_case(no_bitmap "remove ${bitmap}" "${cmake_plain}" FAIL "TMSL_knob_white.png \\(an editor file\\) is missing")
check_case(changed_description "append ${description}" "${cmake_plain}" FAIL "TMSL_editor.uidesc differs from .*resource/TMSL_editor.uidesc")
check_case(left_over_file "add Contents/Resources/old.png" "${cmake_plain}" FAIL "Contents/Resources/old.png does not belong")
check_case(copy_lacks_a_bitmap "remove ${bitmap}" "${compare}" FAIL "TMSL_knob_white.png \\(an editor file\\) is missing: the copy lacks it")
check_case(copy_differs "append ${linux}" "${compare}" FAIL "x86_64-linux/Tamsirel.so differs from the built")

if(windows)
  check_case(no_windows_module "remove ${windows}" "${cmake_plain}" FAIL
    "x86_64-win/Tamsirel.vst3 \\(the Windows module\\) is missing: the Windows cross build did not put it there")
  check_case(linux_module_for_windows "replace ${windows} ${BUNDLE_DIR}/${linux}" "${cmake_plain}" FAIL
    "x86_64-win/Tamsirel.vst3 \\(the Windows module\\) is not an x86-64 PE32\\+ DLL")
  check_case(windows_module_for_linux "replace ${linux} ${BUNDLE_DIR}/${windows}" "${cmake_plain}" FAIL
    "x86_64-linux/Tamsirel.so \\(the Linux module\\) is not an x86-64 ELF shared object")
  # A PE32+ DLL with other exports: MinGW's own C++ runtime.
  execute_process(COMMAND x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE other_dll OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT EXISTS "${other_dll}")
    list(APPEND failures "MinGW's libstdc++-6.dll not found")
  else()
    check_case(other_dll "replace ${windows} ${other_dll}" "${cmake_plain}" FAIL
      "x86_64-win/Tamsirel.vst3 \\(the Windows module\\) exports [0-9]+ names, not exactly ExitDll, GetPluginFactory, InitDll")
  endif()
endif()

# No record of an installed copy: nothing to compare, except under CI, where
# the build command must have installed one.
set(record "-DINSTALL_RECORD=${WORK}/no-such-record.txt")
check_case(no_record "" "--unset=CI;${CMAKE_COMMAND};${record}" PASS "no installed copy to compare")
check_case(no_record_under_ci "" "CI=true;${CMAKE_COMMAND};${record}" FAIL "No installed copy: the build command did not install")

list(REMOVE_ITEM failures "")
if(failures)
  list(JOIN failures "\n  " listed)
  message(FATAL_ERROR "The bundle check let these through or said the wrong thing:\n  ${listed}")
endif()
message(STATUS "The bundle check refused every damaged copy and passed the intact one")
