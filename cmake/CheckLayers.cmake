# Checks that every include of the project's own headers points down the layers, and that the
# engine, the game and the services include no SDL, GL or ImGui header. Run as
#   cmake -DROOT=<checkout> -DGAME_LAYERS=frame,ads,... [-DSTAMP=<file>] -P CheckLayers.cmake
# GAME_LAYERS lists the folders of game/ lowest first (BRICKFIRE_GAME_LAYERS in the top
# CMakeLists.txt owns the list; commas, since a build command would split a list). Every
# include that breaks the order is printed with its file and line, and the script fails; on
# success it touches STAMP, so the build runs it again only when a source changed.
#
# What each part may include:
#   engine                engine
#   platform, services    engine and itself
#   game/<layer>          engine, services, and the game layers up to and including its own
#   game/ (its own files) engine, services, every game layer
#   app                   everything

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT GAME_LAYERS)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<checkout> and -DGAME_LAYERS=<a,b,...>")
endif()
string(REPLACE "," ";" GAME_LAYERS "${GAME_LAYERS}")

# The folders a file in `part` may include from, as prefixes of the included path.
function(allowed_prefixes part out)
  if(part STREQUAL "engine")
    set(allowed engine/)
  elseif(part STREQUAL "platform")
    set(allowed engine/ platform/)
  elseif(part STREQUAL "services")
    set(allowed engine/ services/)
  elseif(part STREQUAL "app")
    set(allowed engine/ platform/ services/ game/ app/)
  elseif(part STREQUAL "game")
    set(allowed engine/ services/ game/)
  else()  # a game layer
    set(allowed engine/ services/)
    foreach(layer IN LISTS GAME_LAYERS)
      list(APPEND allowed game/${layer}/)
      if(layer STREQUAL part)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/services/*.h ${ROOT}/services/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z]+" top "${source}")
  set(part ${top})
  if(top STREQUAL "game" AND source MATCHES "^game/([A-Za-z0-9_]+)/")
    set(part ${CMAKE_MATCH_1})
    if(NOT part IN_LIST GAME_LAYERS)
      list(APPEND faults "${source}: game/${part}/ is in no layer; add it to BRICKFIRE_GAME_LAYERS in CMakeLists.txt")
      continue()
    endif()
  endif()
  allowed_prefixes(${part} allowed)

  file(STRINGS ${ROOT}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(included ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "<")
      if(NOT top STREQUAL "platform" AND NOT top STREQUAL "app"
         AND included MATCHES "^(SDL|imgui|epoxy/|GL/)")
        list(APPEND faults "${source}:${number}: includes <${included}>: only platform/ and app/ may call SDL, GL or ImGui")
      endif()
      continue()
    endif()
    if(NOT included MATCHES "^(engine|platform|services|game|app)/")
      continue()
    endif()
    set(ok FALSE)
    foreach(prefix IN LISTS allowed)
      string(FIND "${included}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      string(REPLACE ";" " " shown "${allowed}")
      list(APPEND faults "${source}:${number}: includes \"${included}\", above its layer (${part} may include ${shown})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" text)
  # Plain lines, one fault each, unwrapped so that an editor can jump to them.
  message(NOTICE "${text}")
  message(FATAL_ERROR "${count} include(s) against the layers (lowest first: engine; platform, "
          "services; game: ${GAME_LAYERS}; app)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
