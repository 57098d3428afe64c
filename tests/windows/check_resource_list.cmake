# The configure-time check of the resource script, runnable on its own:
# cmake -DTOP=<source> [-DDROP=<name> -DWORK=<folder>] -P check_resource_list.cmake
# With DROP, the check runs on a copy of resource/tamsirel.rc without the
# lines that embed that name, which it must refuse.
cmake_minimum_required(VERSION 3.22)
include("${TOP}/cmake/windowsresources.cmake")
set(rc "${TOP}/resource/tamsirel.rc")
if(DROP)
  file(STRINGS "${rc}" lines)
  list(FILTER lines EXCLUDE REGEX "^${DROP}[ \t]")
  list(JOIN lines "\n" text)
  set(rc "${WORK}/tamsirel-without-${DROP}.rc")
  file(WRITE "${rc}" "${text}\n")
endif()
tamsirel_check_windows_resources("${rc}" "${TOP}/resource/resources.cmake")
