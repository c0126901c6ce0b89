# The libraries of the browser build, as the targets the native build gets from find_package:
# the static libraries tools/web.sh compiled with emcc from Debian's source packages, and the
# header-only libraries (spdlog and fmt used header-only) copied beside them.
if(NOT NIGHTPAW_WEB_PREFIX)
  message(FATAL_ERROR "NIGHTPAW_WEB_PREFIX must name the folder tools/web.sh deps installed into")
endif()
set(_web ${NIGHTPAW_WEB_PREFIX})

function(nightpaw_web_lib target file)
  if(NOT EXISTS ${_web}/lib/${file})
    message(FATAL_ERROR "${_web}/lib/${file} is missing: run tools/web.sh deps")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_web}/lib/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

nightpaw_web_lib(SQLite::SQLite3 libsqlite3.a ${_web}/include)
nightpaw_web_lib(SDL2::SDL2 libSDL2.a ${_web}/include/SDL2;${_web}/include)
nightpaw_web_lib(Freetype::Freetype libfreetype.a ${_web}/include/freetype2)
nightpaw_web_lib(SDL2_image::SDL2_image libSDL2_image.a ${_web}/include/SDL2)
nightpaw_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${_web}/include/SDL2)
nightpaw_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a ${_web}/include/SDL2)
set_target_properties(SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2;Freetype::Freetype")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web}/include)
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web}/include
                      INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
# The page runs on one thread: the few places that would start one do the work in place.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# C++ exceptions as WebAssembly's own (the game catches them in a few places); zero cost until thrown.
target_compile_options(nightpaw_options INTERFACE -fwasm-exceptions)
target_link_options(nightpaw_options INTERFACE -fwasm-exceptions)
# Coroutines: emscripten 3.1.6's libc++ has them as <experimental/coroutine> only.
target_compile_options(nightpaw_options INTERFACE -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
target_include_directories(nightpaw_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-include)
target_compile_options(nightpaw_options INTERFACE
  "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web-include/nightpaw_web_compat.h")
target_compile_definitions(nightpaw_options INTERFACE FMT_HEADER_ONLY)
