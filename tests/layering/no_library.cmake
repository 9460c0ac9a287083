# Fails when the program maps a library it must leave to another program: every shared object
# the dynamic loader gives it (ldd, so those its libraries bring too) is read against FORBIDDEN.
#   cmake -DPROGRAM=<file> -DFORBIDDEN=<regex of library names> -P no_library.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE mapped RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
string(REGEX MATCHALL "[^\n]*(${FORBIDDEN})[^\n]*" found "${mapped}")
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${PROGRAM} maps what it must not:\n${lines}")
endif()
if(NOT mapped MATCHES "libc\\.so")
  message(FATAL_ERROR "ldd ${PROGRAM} lists no C library: nothing was read\n${mapped}")
endif()
