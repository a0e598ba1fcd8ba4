# A source file named *_desktop.cpp is built for the desktop only, one named *_web.cpp for the
# browser only: the few places where the hosts differ (engine/backend/host.h).
function(slidepuzzle_host_sources list)
    if(SLIDEPUZZLE_WEB)
        list(FILTER ${list} EXCLUDE REGEX "_desktop\\.cpp$")
    else()
        list(FILTER ${list} EXCLUDE REGEX "_web\\.cpp$")
    endif()
    set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# Each layer is a static library made of every source file under its folder, but for the
# subfolders and files named in EXCLUDE (relative to the folder), which smaller libraries of their
# own compile. A target takes from a layer only the code it reaches: component types are registered by
# each layer's own function (engine/engine_types.h and its like above), not by static initialisers.
function(slidepuzzle_layer name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}(/|$)")
    endforeach()
    slidepuzzle_host_sources(sources)
    if(NOT sources)
        # A layer that has no code yet still links as an empty archive.
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources})
    # Includes are written from the root ("engine/core/log.h"), so every layer could name any header;
    # the layer check (tools/layer_check/) is what holds each to the layers below it.
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
endfunction()
