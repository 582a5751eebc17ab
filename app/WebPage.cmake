# The web page (scripts/web): the session, the autopilot and the summaries of the desktop program,
# on platform/web, as brickfire.js and brickfire.wasm, with the content and the interface's font
# packed into brickfire.data.
set(page_sources GameSession.cpp Autopilot.cpp AutopilotDodge.cpp AutopilotLanes.cpp
    AutopilotScreens.cpp PerkPicker.cpp AdsSummary.cpp BossSummary.cpp LossSummary.cpp PerkSummary.cpp
    ScreenCounters.cpp ProgramIdentity.cpp GameContentCheck.cpp PageOptions.cpp WebRunner.cpp
    WebMain.cpp)
list(TRANSFORM page_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
add_executable(brickfire_page ${page_sources})
brickfire_target_defaults(brickfire_page)
# In batches, as the desktop program's sources are.
set_target_properties(brickfire_page PROPERTIES UNITY_BUILD ${BRICKFIRE_UNITY_BUILD})
target_link_libraries(brickfire_page PRIVATE brickfire_game brickfire_platform_null
                      brickfire_platform_gl brickfire_platform_web)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set_target_properties(brickfire_page PROPERTIES OUTPUT_NAME brickfire SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_options(brickfire_page PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
set_property(TARGET brickfire_page APPEND PROPERTY LINK_DEPENDS ${font})
