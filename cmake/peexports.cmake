# The names a Windows module exports, as MinGW's objdump lists them after
# "[Ordinal/Name Pointer] Table", sorted; empty when the module has no export
# table or objdump cannot read it.
include_guard(GLOBAL)

function(tamsirel_pe_exports objdump module out_names)
  execute_process(COMMAND "${objdump}" -p "${module}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_QUIET)
  set(names "")
  if(NOT failed)
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)+)" _ "${dump}")
    string(REGEX MATCHALL "\\] [A-Za-z_][A-Za-z0-9_@]*" names "${CMAKE_MATCH_1}")
    string(REPLACE "] " "" names "${names}")
    list(SORT names)
  endif()
  set(${out_names} "${names}" PARENT_SCOPE)
endfunction()

# The entry points a VST 3 module for Windows exports, and no others.
set(TAMSIREL_WINDOWS_ENTRY_POINTS "ExitDll;GetPluginFactory;InitDll")
