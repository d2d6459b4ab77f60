# Refuses an include that climbs out of a layer by a relative path. The compiler resolves
# `#include "../x.h"` against the folder of the including file before any include root, so the
# per-layer roots alone cannot stop `"../game/Game.h"` or `"core/../game/Game.h"`: this scan does,
# as a step of building each layer's library.
#
#   cmake -DFOLDER=<layer folder> -DSTAMP=<file touched when all is well> -P LayerIncludes.cmake
#
# Every file of the folder (its .cpp and .h) is read; an include naming a `..` part fails the scan
# with the file, the line and the include.
if(NOT FOLDER)
  message(FATAL_ERROR "LayerIncludes.cmake needs -DFOLDER=<layer folder>")
endif()
get_filename_component(layer "${FOLDER}" NAME)
file(GLOB files "${FOLDER}/*.cpp" "${FOLDER}/*.h")
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  file(READ "${file}" text)
  # One list entry a line: the text's own semicolons, brackets and backslashes must not split or
  # join entries (a backslash reads as a slash, as it would in a path on Windows).
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<bracket>" text "${text}")
  string(REPLACE "]" "<bracket>" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
      set(path "${CMAKE_MATCH_1}")
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        get_filename_component(name "${file}" NAME)
        string(APPEND faults "  ${layer}/${name}:${number}: #include \"${path}\"\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR
          "An include climbs out of the layer ${layer} by a relative path; include a lower layer by "
          "its folder (\"core/Numbers.h\"), never through \"..\":\n${faults}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
