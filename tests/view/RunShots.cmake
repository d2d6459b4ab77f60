# Plays a script through qingwu-shots offscreen and checks what it printed and saved.
#   SHOTS     the tool
#   SCRIPT    the script
#   EXPECTED  the expected output; every "saved PATH WxH" line is compared without its size
#   WORK      a fresh working folder (the pictures go to WORK/out)
#   FIXTURE   optional: a program folder copied to WORK/home and played in
#   DROP_SAVED  when set, the expected output is the driver's (a golden file): the "saved" lines
#               are left out of the comparison, and there must be one picture per message box
#   SIZES     optional list of PICTURE=WxH that the named pictures must have
#   FILES     optional list of PATH=WxH: pictures the script wrote itself (no "saved" line), under WORK
# Every saved picture must exist as a PNG of the size printed for it, and standard error holds no
# note of the offscreen plugin.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(arguments)
if(DEFINED FIXTURE)
  file(COPY ${FIXTURE}/ DESTINATION ${WORK}/home)
  set(arguments --home home)
endif()
# A desktop-sized screen: Qt's offscreen default (800×600) is smaller than the game's windows.
set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen-1920x1080.json")
execute_process(COMMAND ${SHOTS} ${arguments} ${SCRIPT} out
                WORKING_DIRECTORY ${WORK} INPUT_FILE /dev/null
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(APPEND output "status ${status}\n")
# Offscreen, the plugin's notes on what it cannot do for a window manager stay out of the way.
if(errors)
  message(NOTICE "${errors}")
endif()
if(errors MATCHES "This plugin does not support")
  message(FATAL_ERROR "qingwu-shots let Qt's offscreen notes through")
endif()
file(WRITE ${WORK}/actual.out "${output}")

# Fails unless WORK/path is a PNG picture of width × height.
function(check_png path width height)
  if(NOT EXISTS ${WORK}/${path})
    message(FATAL_ERROR "${path} was reported but not written")
  endif()
  file(READ ${WORK}/${path} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 widthHex)
  string(SUBSTRING "${header}" 40 8 heightHex)
  math(EXPR pngWidth "0x${widthHex}")
  math(EXPR pngHeight "0x${heightHex}")
  if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT pngWidth EQUAL width OR NOT pngHeight EQUAL height)
    message(FATAL_ERROR "${path} is not a ${width}x${height} PNG picture")
  endif()
endfunction()

# Each picture: "saved PATH WxH", the file there with that size in its PNG header.
string(REGEX MATCHALL "(^|\n)saved [^\n]+" saved "${output}")
set(messagePictures 0)
foreach(line IN LISTS saved)
  string(STRIP "${line}" line)
  if(NOT line MATCHES "^saved (.+) ([0-9]+)x([0-9]+)$")
    message(FATAL_ERROR "malformed line: ${line}")
  endif()
  set(path ${CMAKE_MATCH_1})
  set(width ${CMAKE_MATCH_2})
  set(height ${CMAKE_MATCH_3})
  check_png(${path} ${width} ${height})
  get_filename_component(picture ${path} NAME)
  set(size_${picture} ${width}x${height})
  if(path MATCHES "/message-[0-9]+\\.png$")
    math(EXPR messagePictures "${messagePictures} + 1")
  endif()
endforeach()
foreach(entry IN LISTS FILES)
  if(NOT entry MATCHES "^(.+)=([0-9]+)x([0-9]+)$")
    message(FATAL_ERROR "malformed file entry: ${entry}")
  endif()
  check_png(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
endforeach()
foreach(entry IN LISTS SIZES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 picture)
  list(GET entry 1 size)
  if(NOT "${size_${picture}}" STREQUAL "${size}")
    message(FATAL_ERROR "${picture} should be ${size}, it is '${size_${picture}}'")
  endif()
endforeach()

if(DROP_SAVED)
  string(REGEX REPLACE "(^|\n)saved [^\n]+" "" compared "${output}")
  string(REGEX MATCHALL "(^|\n)message [^\n]*" messages "${output}")
  list(LENGTH messages messageCount)
  if(NOT messageCount EQUAL messagePictures)
    message(FATAL_ERROR "${messageCount} message boxes were shown but ${messagePictures} were saved as they appeared")
  endif()
else()
  string(REGEX REPLACE "(^|\n)(saved [^\n]+) [0-9]+x[0-9]+" "\\1\\2" compared "${output}")
endif()
file(WRITE ${WORK}/compared.out "${compared}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORK}/compared.out RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/compared.out)
  message(FATAL_ERROR "the output of qingwu-shots differs from ${EXPECTED}")
endif()
