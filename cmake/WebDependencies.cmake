# The libraries of the web build. Box2D and Dear ImGui have no WebAssembly build in Debian, so they
# are compiled here from Debian's source packages of the same versions the desktop links
# (scripts/web unpacks them into BRICKFIRE_WEB_SOURCES); the header-only libraries come from the
# Debian packages the desktop uses, through a folder that holds only them, so no other host
# header reaches the WebAssembly compiler.
set(BRICKFIRE_WEB_SOURCES "" CACHE PATH "Unpacked Box2D and Dear ImGui sources (scripts/web)")
if(NOT IS_DIRECTORY "${BRICKFIRE_WEB_SOURCES}/box2d" OR NOT IS_DIRECTORY "${BRICKFIRE_WEB_SOURCES}/imgui")
  message(FATAL_ERROR "The web build needs BRICKFIRE_WEB_SOURCES with box2d/ and imgui/ (scripts/web)")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann glm stb)
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(brickfire_web_headers INTERFACE)
target_include_directories(brickfire_web_headers SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-compat
                           ${web_headers} ${web_headers}/stb)
add_library(nlohmann_json::nlohmann_json ALIAS brickfire_web_headers)
add_library(glm::glm ALIAS brickfire_web_headers)

file(GLOB_RECURSE box2d_sources ${BRICKFIRE_WEB_SOURCES}/box2d/src/*.cpp)
add_library(brickfire_web_box2d STATIC ${box2d_sources})
target_include_directories(brickfire_web_box2d SYSTEM PUBLIC ${BRICKFIRE_WEB_SOURCES}/box2d/include
                           PRIVATE ${BRICKFIRE_WEB_SOURCES}/box2d/src)
add_library(box2d::box2d ALIAS brickfire_web_box2d)

set(imgui ${BRICKFIRE_WEB_SOURCES}/imgui)
add_library(brickfire_web_imgui STATIC ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp
            ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
            ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(brickfire_web_imgui SYSTEM PUBLIC ${imgui})
add_library(PkgConfig::IMGUI ALIAS brickfire_web_imgui)
