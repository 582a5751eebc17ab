# Shared build rules: strict warnings and the sanitizer switch for every target of the project.

function(brickfire_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BRICKFIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O2 and up reports overlapping copies and out-of-bounds accesses inside
  # libstdc++'s own string concatenation (known false positives, gone in GCC 13), so optimised
  # builds would fail on correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow
      -Wno-stringop-overread -Wno-array-bounds)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A compiler cache when the machine has one (scripts/setup installs ccache). Paths are hashed
# relative to the checkout and the sources are compiled with checkout-relative file names, so a
# fresh clone in another folder hits what an earlier build compiled. The cache lives in ccache's
# default folder; a miss only costs time. An explicit CMAKE_CXX_COMPILER_LAUNCHER wins.
find_program(BRICKFIRE_CCACHE ccache)
if(BRICKFIRE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${BRICKFIRE_CCACHE})
endif()
# __FILE__ and the debug info name sources relative to the checkout, the same in every clone, so a
# cached object is the one this checkout would have compiled.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# The sanitizer preset builds with clang: it compiles this code in half the time GCC takes under
# the sanitizers, and its libraries then serve the fuzz targets that load content and play a save
# (fuzz/ContentFuzz.cpp, fuzz/SavePlayFuzz.cpp), which link them as they are instead of compiling
# the game a second time. For that, every library counts libFuzzer's coverage (edge counters, the
# comparisons and the indirect calls); a program without libFuzzer leaves it unread, and the
# sanitizer runtime's empty hooks take the calls.
set(BRICKFIRE_FUZZ_COVERAGE)
if(BRICKFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(BRICKFIRE_FUZZ_COVERAGE inline-8bit-counters,indirect-calls,trace-cmp,pc-table)
  endif()
endif()
# Clang 14 cannot assemble coverage together with UBSan's call-type check for this file's
# coroutines ("Cannot represent a difference across sections"): it keeps the check and goes
# without coverage (and so outside its batch).
set(BRICKFIRE_SOURCES_WITHOUT_COVERAGE ${PROJECT_SOURCE_DIR}/game/analytics/AnalyticsCollect.cpp)

# Each library and test suite compiles its sources in batches of up to 32, one translation unit
# per batch, so the common headers are parsed once per batch instead of once per file: a cold
# build on two cores takes a third less time than in batches of eight, and most layers are one
# batch. Names in anonymous namespaces and `static` ones are therefore shared within a batch and
# must be unique in their layer (see README.md, "CI and build time").
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)
endif()
option(BRICKFIRE_UNITY_BUILD "Compile the sources of each library and test suite in batches" ON)

# Precompiled heavy headers: with the batches above they save little, and the compiler cache
# serves a clean clone better without them (a hit need not copy a large header image).
option(BRICKFIRE_PRECOMPILE_HEADERS "Precompile the heavy common headers of every target" OFF)
set(BRICKFIRE_PRECOMPILED_HEADERS
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <functional> <memory> <string>
  <vector>)

# The include check of the layers (cmake/CheckLayers.cmake) as a target that every layer library
# waits for: it runs again whenever a source of the checked folders changes.
function(brickfire_add_layer_check target layers)
  list(JOIN layers "," layerList)
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/services/*.h ${PROJECT_SOURCE_DIR}/services/*.cpp
    ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
    ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DGAME_LAYERS=${layerList}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
  set(BRICKFIRE_LAYER_CHECK ${target} PARENT_SCOPE)
  set(BRICKFIRE_GAME_LAYER_LIST ${layerList} PARENT_SCOPE)
endfunction()

# One static library per layer, made from every source under its folder.
function(brickfire_add_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  add_dependencies(${target} ${BRICKFIRE_LAYER_CHECK})
  brickfire_target_defaults(${target})
  if(BRICKFIRE_FUZZ_COVERAGE)
    target_compile_options(${target} PRIVATE -fsanitize-coverage=${BRICKFIRE_FUZZ_COVERAGE})
    foreach(source IN LISTS sources)
      if(source IN_LIST BRICKFIRE_SOURCES_WITHOUT_COVERAGE)
        set_source_files_properties(${source} PROPERTIES
                                    COMPILE_OPTIONS -fno-sanitize-coverage=${BRICKFIRE_FUZZ_COVERAGE})
      endif()
    endforeach()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${BRICKFIRE_UNITY_BUILD})
  if(BRICKFIRE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${BRICKFIRE_PRECOMPILED_HEADERS})
  endif()
endfunction()

# One GoogleTest binary per tested layer; every test case becomes its own CTest entry.
function(brickfire_add_test_suite name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources})
  brickfire_target_defaults(${name})
  # In batches like the libraries' (GoogleTest's headers and the game's fixtures take half of a
  # batch's time). In the release build they carry line tables
  # only (file and line in a backtrace, no variables): full debug info cost a third of their
  # compile time.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${BRICKFIRE_UNITY_BUILD})
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  if(BRICKFIRE_PRECOMPILE_HEADERS)
    target_precompile_headers(${name} PRIVATE ${BRICKFIRE_PRECOMPILED_HEADERS} <gtest/gtest.h>)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 120 ENVIRONMENT "BRICKFIRE_CONTENT=${PROJECT_SOURCE_DIR}/content"
    DISCOVERY_TIMEOUT 60)
endfunction()
