# Art and sound generated from sources during the build: SVG drawings under content/art become
# PNG images, text scores under content/sound become Ogg Vorbis clips (and WAV files that only the
# tests read). Outputs go to overlay trees that the content builder packs along with
# content/resources and content/bundles:
#   ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR}/<name>.png (+ <name>.sprite.json)
#   ${SLIDEPUZZLE_GENERATED_BUNDLES_DIR}/audio/<name>.ogg
#   ${PROJECT_BINARY_DIR}/generated/sound/<name>.wav (not shipped)
# The target `generated_content` builds them all; SLIDEPUZZLE_GENERATED_CONTENT lists the files.

if(NOT DEFINED SLIDEPUZZLE_GENERATED_BUNDLES_DIR)
    set(SLIDEPUZZLE_GENERATED_BUNDLES_DIR ${PROJECT_BINARY_DIR}/generated/bundles)
endif()
set(SLIDEPUZZLE_GENERATED_CONTENT "")

if(NOT SLIDEPUZZLE_WEB)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/synth ${PROJECT_BINARY_DIR}/tools/synth)
endif()

find_program(SLIDEPUZZLE_RSVG_CONVERT rsvg-convert)
if(NOT SLIDEPUZZLE_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found (Debian package librsvg2-bin): run scripts/setup.sh")
endif()

# Draws an SVG file as a PNG image, at the size the drawing declares or at the one given after it.
function(slidepuzzle_draw source output)
    get_filename_component(folder ${output} DIRECTORY)
    get_filename_component(name ${output} NAME)
    set(size_arguments "")
    if(ARGC GREATER 2)
        set(size_arguments --width=${ARGV2} --height=${ARGV2})
        string(APPEND name " at ${ARGV2} x ${ARGV2}")
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${SLIDEPUZZLE_RSVG_CONVERT} --format=png ${size_arguments} --output=${output}.tmp ${source}
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp ${output}
        DEPENDS ${source}
        COMMENT "Drawing ${name}"
        VERBATIM)
endfunction()

# The art is built into the player: scenes name it from the resource store.
set(art_dir ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR})
file(GLOB art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
foreach(source IN LISTS art_sources)
    get_filename_component(name ${source} NAME_WE)
    slidepuzzle_draw(${source} ${art_dir}/${name}.png)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${art_dir}/${name}.png)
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
set(sound_pcm_dir ${PROJECT_BINARY_DIR}/generated/sound)
file(GLOB sound_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sound/*.score)
foreach(source IN LISTS sound_sources)
    get_filename_component(name ${source} NAME_WE)
    set(output ${sound_dir}/${name}.ogg)
    set(pcm ${sound_pcm_dir}/${name}.wav)
    add_custom_command(OUTPUT ${output} ${pcm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_dir} ${sound_pcm_dir}
        # Build trees from before the clips shipped compressed hold a WAV of the same name.
        COMMAND ${CMAKE_COMMAND} -E rm -f ${sound_dir}/${name}.wav
        COMMAND slidepuzzle_synth ${source} ${output} ${pcm}
        DEPENDS ${source} slidepuzzle_synth
        COMMENT "Synthesising ${name}.ogg"
        VERBATIM)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${output})
    list(APPEND generated_sound_pcm ${pcm})
endforeach()

add_custom_target(generated_content ALL DEPENDS ${SLIDEPUZZLE_GENERATED_CONTENT} ${generated_sound_pcm})

if(BUILD_TESTING)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/synth ${PROJECT_BINARY_DIR}/tests/synth)
endif()

# The browser build has no desktop icons.
if(SLIDEPUZZLE_WEB)
    return()
endif()

# The desktop icon at the sizes the icon theme asks for, drawn from the same art as the game's.
set(SLIDEPUZZLE_ICON_SOURCE ${PROJECT_SOURCE_DIR}/content/art/app_icon.svg CACHE INTERNAL
    "The game's icon drawing, installed as the scalable icon")
set(SLIDEPUZZLE_ICON_SIZES 64 128 256 CACHE INTERNAL "Sizes of the installed PNG icons")
set(SLIDEPUZZLE_ICON_DIR ${PROJECT_BINARY_DIR}/icons CACHE INTERNAL "The PNG icons, as <size>/app_icon.png")
set(icon_outputs "")
foreach(size IN LISTS SLIDEPUZZLE_ICON_SIZES)
    slidepuzzle_draw(${SLIDEPUZZLE_ICON_SOURCE} ${SLIDEPUZZLE_ICON_DIR}/${size}/app_icon.png ${size})
    list(APPEND icon_outputs ${SLIDEPUZZLE_ICON_DIR}/${size}/app_icon.png)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
