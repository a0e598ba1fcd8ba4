# The browser build, configured with Emscripten's toolchain (scripts/web.sh does it all): the game
# alone, without tests, tools or packaging, linked against the libraries of scripts/web/libraries.sh.
# Its content is made as in a desktop build, by the content builder and the synthesiser of a native
# build of this project (SLIDEPUZZLE_HOST_TOOLS), which run on the build machine.

set(SLIDEPUZZLE_WEB ON)
set(BUILD_TESTING OFF CACHE BOOL "The browser build has no tests of its own: tests/web/ drives it")
set(SLIDEPUZZLE_HOST_TOOLS "" CACHE PATH "A native build of this project whose tools make the content")
function(slidepuzzle_host_tool name path)
    if(NOT EXISTS ${SLIDEPUZZLE_HOST_TOOLS}/${path})
        message(FATAL_ERROR "no ${path} in SLIDEPUZZLE_HOST_TOOLS (\"${SLIDEPUZZLE_HOST_TOOLS}\"): "
            "build it in a native tree first (scripts/web.sh does)")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${SLIDEPUZZLE_HOST_TOOLS}/${path})
endfunction()
slidepuzzle_host_tool(content_builder tools/content_builder)
slidepuzzle_host_tool(slidepuzzle_synth tools/synth/slidepuzzle_synth)

# A page downloads its code before it starts: the code is made small (-Oz) but for what runs in
# every frame or searches (drawing, the sound mixer, the puzzle's rules), which keeps the build
# type's speed. Set after the targets are made (slidepuzzle_web_speed_where_it_counts).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(SLIDEPUZZLE_WEB_FAST_LEVEL -O3)
function(slidepuzzle_web_speed_where_it_counts)
    file(GLOB fast_sources ${PROJECT_SOURCE_DIR}/engine/render/*.cpp ${PROJECT_SOURCE_DIR}/engine/audio/*.cpp)
    set_source_files_properties(${fast_sources} TARGET_DIRECTORY engine
        PROPERTIES COMPILE_OPTIONS ${SLIDEPUZZLE_WEB_FAST_LEVEL})
    target_compile_options(game_rules PRIVATE ${SLIDEPUZZLE_WEB_FAST_LEVEL})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL slidepuzzle_web_speed_where_it_counts)

# The engine catches exceptions (every call into user code is guarded).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This C++ library has coroutines under their draft name only (engine/core/coroutine.h), which
# the compiler still accepts with a warning that they will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# After the packages are found: what the static libraries need beside them, and the name the
# project links SDL2_ttf by.
macro(slidepuzzle_web_libraries)
    # vorbisfile lists vorbis only as a private requirement, which a static link needs as well.
    pkg_check_modules(VORBIS_STATIC REQUIRED IMPORTED_TARGET vorbis ogg)
    target_link_libraries(PkgConfig::VORBISFILE INTERFACE PkgConfig::VORBIS_STATIC)
    if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
        add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
        target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
    endif()
endmacro()
