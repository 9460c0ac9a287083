# Fails when a program carries a test seam: a hook of ours (a name with "hook" in our
# namespaces), the save-step hook and its call, the write loop over another write call, the
# system-call wrappers of the tests, or anything of the test support.
#   cmake -DNM=<nm> -DPROGRAM=<file> -P no_test_hooks.cmake
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -C ${PROGRAM} failed (${status})")
endif()
set(seam "billing::[^\n]*[Hh]ook|setSaveStepHook|faultBefore|writeAllThrough|__wrap_|testsupport::")
string(REGEX MATCHALL "[^\n]*(${seam})[^\n]*" found "${symbols}")
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${PROGRAM} carries test seams:\n${lines}")
endif()
