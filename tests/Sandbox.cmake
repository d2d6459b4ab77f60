# The tests' own data folder (XDG_DATA_HOME of every test).
#   MODE=prepare  makes SANDBOX/data empty before the tests
#   MODE=check    after them: SANDBOX/data is still empty, and no save, record, hall or
#                 achievements file lies in the build tree BUILD outside the tests' work folders
#                 (each test plays in a fresh copy of its program folder there, or in a temporary
#                 folder)
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE ${SANDBOX}/data)
  file(MAKE_DIRECTORY ${SANDBOX}/data)
  return()
endif()

file(GLOB_RECURSE written LIST_DIRECTORIES false ${SANDBOX}/data/*)
if(written)
  message(FATAL_ERROR "tests wrote into the shared data folder:\n${written}")
endif()

set(strays "")
foreach(name sav.ini savn.ini yz.ini yzn.ini sav.rec savn.rec sav.seq savn.seq lives.txt achievements.txt)
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${BUILD}/*/${name})
  foreach(file IN LISTS found)
    if(NOT file MATCHES "/(golden-work|shots-work|fuzz-work)/")
      list(APPEND strays ${file})
    endif()
  endforeach()
endforeach()
if(strays)
  message(FATAL_ERROR "tests left game files outside their own folders:\n${strays}")
endif()
