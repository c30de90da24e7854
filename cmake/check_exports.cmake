# Checks that a shared library exports exactly the names in EXPECTED, and prints them.
#   cmake -DLIBRARY=path -DEXPECTED=IVELDOR [-DOBJDUMP=tool] [-DNM=tool] -P check_exports.cmake
# A Windows DLL is read with objdump -p (its export directory), an ELF library with
# nm -D --defined-only (its dynamic symbols).
if(LIBRARY MATCHES "\\.[dD][lL][lL]$")
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" names "${table}")
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" names "${names}")
  list(TRANSFORM names REPLACE "^\\[ *[0-9]+\\] " "")
else()
  execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table
                  RESULT_VARIABLE failed)
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* " "" name "${line}")
    list(APPEND names ${name})
  endforeach()
endif()
if(failed)
  message(FATAL_ERROR "cannot read the exports of ${LIBRARY}:\n${table}")
endif()
message(STATUS "exports of ${LIBRARY}: ${names}")
if(NOT names STREQUAL EXPECTED)
  message(FATAL_ERROR "${LIBRARY} exports \"${names}\", expected exactly \"${EXPECTED}\"")
endif()
