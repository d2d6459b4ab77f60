# Runs the fuzz target for a few seconds on a fresh working copy of the corpus. New interesting
# inputs land in WORK/found, a failing input in WORK/ (crash-…); the corpus itself is never changed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=4096 -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/found ${CORPUS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzz run failed (status ${status}); the failing input is in ${WORK}")
endif()
