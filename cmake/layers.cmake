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
# own compile. Component types register themselves from static initialisers, so layers are always
# linked whole.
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
    foreach(dep IN LISTS ARG_DEPENDS)
        target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endforeach()
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# Links an executable against a layer, whole; the layers below it come along.
function(slidepuzzle_link target)
    foreach(dep IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endforeach()
endfunction()
