# qingwu-shots plays a whole game in about the memory of its first month: the windows it closes
# are freed as the game goes, not kept to the end. Plays the script's first month, then the
# whole script, each in a fresh copy of the fixture, and compares their peak resident sizes
# (/usr/bin/time -f %M); the whole game must also print its golden output.
#   SHOTS     the tool
#   TIME      /usr/bin/time
#   SCRIPT    a whole game (a golden script), EXPECTED its golden output
#   FIXTURE   the program folder it is played in
#   WORK      a fresh working folder
#   RATIO     the bound, as a fraction NUMERATOR/DENOMINATOR of the first month's peak
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{QT_QPA_PLATFORM} offscreen)

# The first month: up to the player's first action on the main screen after the first month
# advance, with its event and the result popup.
file(STRINGS ${SCRIPT} lines ENCODING UTF-8)
set(month "")
set(advanced OFF)
foreach(line IN LISTS lines)
  if(advanced AND line MATCHES "^(click|slide) Form4 ")
    break()
  endif()
  if(line MATCHES "^click Form4 下个月$")
    set(advanced ON)
  endif()
  string(APPEND month "${line}\n")
endforeach()
if(NOT advanced)
  message(FATAL_ERROR "${SCRIPT} never advances a month")
endif()
file(WRITE ${WORK}/first-month.txt "${month}")

# peak NAME SCRIPT: plays SCRIPT in WORK/NAME and sets peak_NAME (kilobytes) and output_NAME.
function(peak name script)
  file(COPY ${FIXTURE}/ DESTINATION ${WORK}/${name}/home)
  execute_process(COMMAND ${TIME} -f %M -o ${WORK}/${name}/peak.txt ${SHOTS} --home home ${script} out
                  WORKING_DIRECTORY ${WORK}/${name} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "qingwu-shots ${script} ended with status ${status}:\n${output}")
  endif()
  file(STRINGS ${WORK}/${name}/peak.txt kilobytes REGEX "^[0-9]+$")
  if(NOT kilobytes MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no peak size in ${WORK}/${name}/peak.txt")
  endif()
  set(peak_${name} ${kilobytes} PARENT_SCOPE)
  set(output_${name} "${output}" PARENT_SCOPE)
endfunction()
peak(month ${WORK}/first-month.txt)
peak(game ${SCRIPT})

# The whole game was played: its output is the driver's, but for the pictures of its boxes.
string(REGEX REPLACE "(^|\n)saved [^\n]+" "" compared "${output_game}status 0\n")
file(WRITE ${WORK}/game.out "${compared}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORK}/game.out RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/game.out)
  message(FATAL_ERROR "the whole game did not print ${EXPECTED}")
endif()

string(REPLACE "/" ";" ratio "${RATIO}")
list(GET ratio 0 numerator)
list(GET ratio 1 denominator)
math(EXPR bound "${peak_month} * ${numerator} / ${denominator}")
message(STATUS "peak resident size: first month ${peak_month} kB, whole game ${peak_game} kB (bound ${bound} kB)")
if(peak_game GREATER bound)
  message(FATAL_ERROR "the whole game peaked at ${peak_game} kB, over ${RATIO} of the first month's ${peak_month} kB")
endif()
