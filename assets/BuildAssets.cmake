# Runs at build time (cmake -P): brings the shared asset cache up to date and
# copies it into one build's program folder.
#
# Inputs (-D): ASSETS_DIR (this folder), CACHE_DIR (shared cache), PROGRAM_DIR
# (target folder; empty for none), CXX_COMPILER, GENERATOR (CMake generator of
# the calling build), FFMPEG, SHEET (contact-sheet PNG to write; optional).
#
# The cache holds the generator's own build, the generated files (out/), the
# per-entry fingerprints (work/manifest.txt) and a stamp with the fingerprint of
# the whole recipe and generator. When the stamp matches, nothing is built or
# drawn: the cached files are only copied. Every preset (also the sanitizer
# build) shares the cache, and the generator is always built optimised and
# without the calling build's compiler flags.

cmake_minimum_required(VERSION 3.25)

foreach(var ASSETS_DIR CACHE_DIR CXX_COMPILER GENERATOR FFMPEG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildAssets.cmake needs -D${var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY "${CACHE_DIR}")
file(LOCK "${CACHE_DIR}/lock" GUARD PROCESS TIMEOUT 1800 RESULT_VARIABLE lock_result)
if(NOT lock_result EQUAL 0)
  message(FATAL_ERROR "Cannot lock the asset cache ${CACHE_DIR}: ${lock_result}")
endif()

# Fingerprints: the generator's sources salt every entry; the stamp also covers the recipe.
file(GLOB generator_sources RELATIVE "${ASSETS_DIR}"
  "${ASSETS_DIR}/generator/*.cpp" "${ASSETS_DIR}/generator/*.h" "${ASSETS_DIR}/generator/CMakeLists.txt")
file(GLOB recipe_files RELATIVE "${ASSETS_DIR}" "${ASSETS_DIR}/recipe/*.toml")
list(SORT generator_sources)
list(SORT recipe_files)
set(salt_text "")
foreach(f IN LISTS generator_sources)
  file(SHA256 "${ASSETS_DIR}/${f}" h)
  string(APPEND salt_text "${f} ${h}\n")
endforeach()
string(SHA256 salt "${salt_text}")
set(stamp_text "${salt}\n")
foreach(f IN LISTS recipe_files)
  file(SHA256 "${ASSETS_DIR}/${f}" h)
  string(APPEND stamp_text "${f} ${h}\n")
endforeach()
string(SHA256 stamp "${stamp_text}")

set(out_dir "${CACHE_DIR}/out")
set(stamp_file "${CACHE_DIR}/stamp")
set(old_stamp "")
if(EXISTS "${stamp_file}")
  file(READ "${stamp_file}" old_stamp)
  string(STRIP "${old_stamp}" old_stamp)
endif()

set(need_generator FALSE)
if(NOT old_stamp STREQUAL stamp OR NOT EXISTS "${out_dir}/assets.txt")
  set(need_generator TRUE)
else()
  # A file removed from the cache by hand is made again.
  file(STRINGS "${out_dir}/assets.txt" listed)
  foreach(f IN LISTS listed)
    if(NOT EXISTS "${out_dir}/${f}")
      set(need_generator TRUE)
      break()
    endif()
  endforeach()
endif()
if(DEFINED SHEET AND NOT SHEET STREQUAL "")
  set(need_generator TRUE)
endif()

if(need_generator)
  # The generator's own build must not join the calling make's job server.
  unset(ENV{MAKEFLAGS})
  unset(ENV{MFLAGS})
  set(gen_build "${CACHE_DIR}/generator-build")
  if(NOT EXISTS "${gen_build}/CMakeCache.txt")
    message(STATUS "Configuring the asset generator")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -S "${ASSETS_DIR}/generator" -B "${gen_build}" -G "${GENERATOR}"
              -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
              -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      file(REMOVE_RECURSE "${gen_build}")
      message(FATAL_ERROR "Configuring the asset generator failed")
    endif()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${gen_build}" --parallel 2 RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building the asset generator failed")
  endif()

  set(sheet_args "")
  if(DEFINED SHEET AND NOT SHEET STREQUAL "")
    set(sheet_args --contact-sheet "${SHEET}")
  endif()
  execute_process(
    COMMAND "${gen_build}/qingwu-assetgen" --recipe "${ASSETS_DIR}/recipe" --out "${out_dir}"
            --work "${CACHE_DIR}/work" --salt "${salt}" --ffmpeg "${FFMPEG}" ${sheet_args}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Generating the pictures and sounds failed")
  endif()
  file(WRITE "${stamp_file}" "${stamp}\n")
endif()

if(DEFINED PROGRAM_DIR AND NOT PROGRAM_DIR STREQUAL "")
  # Remove what an earlier recipe made and this one no longer names.
  file(STRINGS "${out_dir}/assets.txt" now_listed)
  if(EXISTS "${PROGRAM_DIR}/assets.txt")
    file(STRINGS "${PROGRAM_DIR}/assets.txt" was_listed)
    foreach(f IN LISTS was_listed)
      if(NOT f IN_LIST now_listed AND f MATCHES "^(pict|sound)/")
        file(REMOVE "${PROGRAM_DIR}/${f}")
      endif()
    endforeach()
  endif()
  # file(COPY) skips files whose copy already carries the same time stamp.
  file(COPY "${out_dir}/" DESTINATION "${PROGRAM_DIR}")
endif()
