# Runs the build's layer scan on two small folders: the one whose includes climb out of the layer
# must fail and name each such include by its line, the one whose includes stay must pass.
set(scan ${SOURCE}/cmake/LayerIncludes.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${SOURCE}/tests/layers/climbing/core -P ${scan}
                RESULT_VARIABLE climbing_result ERROR_VARIABLE climbing_output OUTPUT_VARIABLE climbing_output)
if(climbing_result EQUAL 0)
  message(FATAL_ERROR "the scan let includes that climb out of the layer pass:\n${climbing_output}")
endif()
foreach(expected "core/Climbing.h:13: #include \"../game/ChallengeDice.h\""
                 "core/Climbing.h:14: #include \"core/../game/Game.h\""
                 "core/Climbing.h:15: #include \"../session/Session.h\""
                 "core/Climbing.h:16: #include \"../record/LifeRecord.h\"")
  string(FIND "${climbing_output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the scan does not name ${expected}:\n${climbing_output}")
  endif()
endforeach()
string(FIND "${climbing_output}" "Climbing.h:12:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the scan refused an include that stays in its layer:\n${climbing_output}")
endif()

set(stamp ${WORK}/staying.stamp)
file(REMOVE ${stamp})
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${SOURCE}/tests/layers/staying/core -DSTAMP=${stamp} -P ${scan}
                RESULT_VARIABLE staying_result ERROR_VARIABLE staying_output OUTPUT_VARIABLE staying_output)
if(NOT staying_result EQUAL 0 OR NOT EXISTS ${stamp})
  message(FATAL_ERROR "the scan refused a folder whose includes stay in their layer:\n${staying_output}")
endif()
