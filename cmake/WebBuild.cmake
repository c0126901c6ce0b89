# The browser page (tools/web.sh build): the game linked with emscripten into nightpaw.js +
# nightpaw.wasm, its assets and fonts packed into nightpaw.data, and tools/web/index.html beside
# them, all in NIGHTPAW_WEB_OUT.
if(NOT NIGHTPAW_WEB_OUT)
  set(NIGHTPAW_WEB_OUT ${CMAKE_BINARY_DIR}/page)
endif()

add_library(nightpaw_web STATIC)
target_link_libraries(nightpaw_web PUBLIC nightpaw_engine nightpaw_local SDL2::SDL2 SDL2_image::SDL2_image
                      SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
target_compile_definitions(nightpaw_web PUBLIC NIGHTPAW_WEB=1)
add_subdirectory(src/backends/web)

add_executable(nightpaw)
add_subdirectory(src/app)
target_link_libraries(nightpaw PRIVATE nightpaw_game nightpaw_headless nightpaw_web CLI11::CLI11 spdlog::spdlog)

nightpaw_find_font(NIGHTPAW_FONT_BOOK DejaVuSans.ttf "DejaVu Sans:style=Book")
nightpaw_find_font(NIGHTPAW_FONT_BOLD DejaVuSans-Bold.ttf "DejaVu Sans:style=Bold")

# The page's file system: assets/ with the fonts, packed at link time. The art scripts' sources
# and the room editor's project are not needed by the game.
set(_staged ${CMAKE_BINARY_DIR}/page-assets)
file(GLOB_RECURSE _asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${_staged}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_staged}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${_staged}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_staged}/assets/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${NIGHTPAW_FONT_BOOK} ${NIGHTPAW_FONT_BOLD} ${_staged}/assets/fonts/
  COMMAND ${CMAKE_COMMAND} -E touch ${_staged}/.stamp
  DEPENDS ${_asset_files}
  COMMENT "Staging the page's assets")
add_custom_target(nightpaw_page_assets DEPENDS ${_staged}/.stamp)
add_dependencies(nightpaw nightpaw_page_assets)

set(_page ${PROJECT_SOURCE_DIR}/tools/web)
set_target_properties(nightpaw PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${NIGHTPAW_WEB_OUT}
                      LINK_DEPENDS "${_staged}/.stamp;${_page}/pre.js;${_page}/library.js;${_page}/index.html")
target_link_options(nightpaw PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS -sEXPORTED_FUNCTIONS=_main,_nightpaw_page_hidden
  -lidbfs.js -lGL --pre-js ${_page}/pre.js --js-library ${_page}/library.js
  "SHELL:--preload-file ${_staged}/assets@/assets" "SHELL:--exclude-file *.tiled-project")
add_custom_command(TARGET nightpaw POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${_page}/index.html ${NIGHTPAW_WEB_OUT}/index.html)

# The busy frame of the bench fixture in the browser (tools/web.sh bench), beside the page.
add_executable(nightpaw_busy_frame bench/BusyFrameMain.cpp bench/BusyPlayGame.cpp bench/MixedRooms.cpp)
target_include_directories(nightpaw_busy_frame PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(nightpaw_busy_frame PRIVATE nightpaw_game nightpaw_headless)
add_dependencies(nightpaw_busy_frame nightpaw_page_assets)
set_target_properties(nightpaw_busy_frame PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${NIGHTPAW_WEB_OUT}/bench
                      LINK_DEPENDS "${_staged}/.stamp;${_page}/bench.html")
target_link_options(nightpaw_busy_frame PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
                    "SHELL:--preload-file ${_staged}/assets@/assets" "SHELL:--exclude-file *.tiled-project")
add_custom_command(TARGET nightpaw_busy_frame POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${_page}/bench.html ${NIGHTPAW_WEB_OUT}/bench/index.html)
