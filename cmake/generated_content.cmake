# Art and sound generated from sources during the build: SVG drawings under content/art become
# PNG images, text scores under content/sound become WAV clips. Outputs go to overlay trees that
# the content builder packs along with content/resources and content/bundles:
#   ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR}/<name>.png (+ <name>.sprite.json)
#   ${SLIDEPUZZLE_GENERATED_BUNDLES_DIR}/audio/<name>.wav
# The target `generated_content` builds them all; SLIDEPUZZLE_GENERATED_CONTENT lists the files.

if(NOT DEFINED SLIDEPUZZLE_GENERATED_BUNDLES_DIR)
    set(SLIDEPUZZLE_GENERATED_BUNDLES_DIR ${PROJECT_BINARY_DIR}/generated/bundles)
endif()
set(SLIDEPUZZLE_GENERATED_CONTENT "")

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/synth ${PROJECT_BINARY_DIR}/tools/synth)

find_program(SLIDEPUZZLE_RSVG_CONVERT rsvg-convert)
if(NOT SLIDEPUZZLE_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found (Debian package librsvg2-bin): run scripts/setup.sh")
endif()

# The art is built into the player: scenes name it from the resource store.
set(art_dir ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR})
file(GLOB art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
foreach(source IN LISTS art_sources)
    get_filename_component(name ${source} NAME_WE)
    set(output ${art_dir}/${name}.png)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}
        COMMAND ${SLIDEPUZZLE_RSVG_CONVERT} --format=png --output=${output}.tmp ${source}
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp ${output}
        DEPENDS ${source}
        COMMENT "Drawing ${name}.png"
        VERBATIM)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${output})
endforeach()

# Sprite-sheet cells and nine-slice borders sit beside their SVG and are copied as they are.
file(GLOB sprite_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.sprite.json)
foreach(source IN LISTS sprite_sources)
    get_filename_component(file_name ${source} NAME)
    set(output ${art_dir}/${file_name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${output})
endforeach()

set(sound_dir ${SLIDEPUZZLE_GENERATED_BUNDLES_DIR}/audio)
file(GLOB sound_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sound/*.score)
foreach(source IN LISTS sound_sources)
    get_filename_component(name ${source} NAME_WE)
    set(output ${sound_dir}/${name}.wav)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_dir}
        COMMAND slidepuzzle_synth ${source} ${output}
        DEPENDS ${source} slidepuzzle_synth
        COMMENT "Synthesising ${name}.wav"
        VERBATIM)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${output})
endforeach()

add_custom_target(generated_content ALL DEPENDS ${SLIDEPUZZLE_GENERATED_CONTENT})

if(BUILD_TESTING)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/synth ${PROJECT_BINARY_DIR}/tests/synth)
endif()
