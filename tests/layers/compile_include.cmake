# Compiles one `#include INCLUDED` with the include folders INCLUDES (separated by "|") and
# fails unless the outcome is EXPECTED: "compiles", or "not found", where the compiler must
# stop because it found no such header (any other error fails the case, and so does a header
# that is in none of the SOURCES folders, so that a broken probe does not pass for a refused
# include). Run by ctest with cmake -P.
foreach(required COMPILER INCLUDED EXPECTED INCLUDES SOURCES WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "compile_include.cmake needs -D${required}=...")
  endif()
endforeach()

string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" header "${INCLUDED}")
string(REPLACE "|" ";" roots "${SOURCES}")
set(exists FALSE)
foreach(root ${roots})
  if(EXISTS ${root}/${header})
    set(exists TRUE)
  endif()
endforeach()
if(NOT exists)
  message(FATAL_ERROR "${header} is in none of ${SOURCES}: the case names a header that does not exist.")
endif()

file(MAKE_DIRECTORY ${WORK})
set(probe ${WORK}/probe.cpp)
file(WRITE ${probe} "#include ${INCLUDED}\n")
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags)
foreach(folder ${folders})
  list(APPEND flags "-I${folder}")
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fPIC -fsyntax-only ${flags} ${probe}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECTED STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "#include ${INCLUDED} should compile with these include folders, but:\n${output}")
  endif()
elseif(EXPECTED STREQUAL "not found")
  if(status EQUAL 0)
    message(FATAL_ERROR "#include ${INCLUDED} compiled, but this layer may not include that header's layer.")
  endif()
  # g++ and clang both say "<header>: No such file or directory" / "'<header>' file not found".
  string(REGEX MATCH "${header}'? ?(: No such file or directory| file not found)" refused "${output}")
  if(NOT refused)
    message(FATAL_ERROR "#include ${INCLUDED} failed, but not because the header was not found:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECTED is \"compiles\" or \"not found\", not \"${EXPECTED}\"")
endif()
message(STATUS "#include ${INCLUDED}: ${EXPECTED}, as the layers' rule says")
