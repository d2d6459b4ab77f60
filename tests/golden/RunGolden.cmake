# Runs one golden script in a fresh copy of its fixture program folder and compares the output.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(fixture ${dir}/${name}.home)
if(NOT IS_DIRECTORY ${fixture})
  set(fixture ${dir}/home)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${fixture}/ DESTINATION ${WORK}/home)
execute_process(COMMAND ${SIM} --home ${WORK}/home ${SCRIPT}
                OUTPUT_FILE ${WORK}/actual.out RESULT_VARIABLE status)
# The exit status is part of the expected output.
file(APPEND ${WORK}/actual.out "status ${status}\n")
if(DEFINED ENV{QINGWU_UPDATE_GOLDEN})
  file(COPY_FILE ${WORK}/actual.out ${dir}/${name}.out)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${name}.out ${WORK}/actual.out
                RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${dir}/${name}.out ${WORK}/actual.out)
  message(FATAL_ERROR "golden output of ${name} differs")
endif()
