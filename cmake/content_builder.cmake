# The content builder needs only the engine's bundle format and scene data checks, not its window,
# audio or renderer. It lands in the build's tools/ folder, where tests look for it. The browser
# build runs a native build's (cmake/web.cmake).
if(SLIDEPUZZLE_WEB)
    return()
endif()
file(GLOB content_builder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/content_builder/*.cpp)
add_executable(content_builder ${content_builder_sources})
target_link_libraries(content_builder PRIVATE engine_base)
set_target_properties(content_builder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
