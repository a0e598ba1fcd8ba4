# Art and sound generated from sources during the build: SVG drawings under content/art become
# PNG images in every theme's colours, text scores under content/sound become Ogg Vorbis clips (and
# WAV files that only the tests read). Outputs go to overlay trees that the content builder packs
# along with content/resources and content/bundles:
#   ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR}/<name>.png (+ <name>.sprite.json), the default theme
#   ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR}/themes/<theme>/<name>.png (+ .sprite.json), the others
#   ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR}/themes/<theme>.json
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

if(SLIDEPUZZLE_WEB)
    find_program(SLIDEPUZZLE_PNGQUANT pngquant)
    if(NOT SLIDEPUZZLE_PNGQUANT)
        message(FATAL_ERROR "pngquant not found (Debian package pngquant): run scripts/web/setup.sh")
    endif()
endif()

# Draws an SVG file as a PNG image, at the size the drawing declares or at SIZE x SIZE, painted by
# the STYLESHEET given. The browser build squeezes each picture it draws (cmake/web_png.cmake).
function(slidepuzzle_draw source output)
    cmake_parse_arguments(ARG "" "SIZE;STYLESHEET" "" ${ARGN})
    get_filename_component(folder ${output} DIRECTORY)
    get_filename_component(name ${output} NAME)
    set(arguments "")
    set(depends ${source})
    if(ARG_SIZE)
        list(APPEND arguments --width=${ARG_SIZE} --height=${ARG_SIZE})
        string(APPEND name " at ${ARG_SIZE} x ${ARG_SIZE}")
    endif()
    if(ARG_STYLESHEET)
        list(APPEND arguments --stylesheet=${ARG_STYLESHEET})
        list(APPEND depends ${ARG_STYLESHEET})
        get_filename_component(theme ${ARG_STYLESHEET} NAME_WE)
        string(APPEND name " (${theme})")
    endif()
    set(squeeze "")
    if(SLIDEPUZZLE_WEB)
        set(squeeze COMMAND ${CMAKE_COMMAND} -DPNG=${output}.tmp -DPNGQUANT=${SLIDEPUZZLE_PNGQUANT}
                            -P ${PROJECT_SOURCE_DIR}/cmake/web_png.cmake)
        list(APPEND depends ${PROJECT_SOURCE_DIR}/cmake/web_png.cmake)
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${SLIDEPUZZLE_RSVG_CONVERT} --format=png ${arguments} --output=${output}.tmp ${source}
        ${squeeze}
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp ${output}
        DEPENDS ${depends}
        COMMENT "Drawing ${name}"
        VERBATIM)
endfunction()

function(slidepuzzle_copy source output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()

# The art is built into the player: scenes name it from the resource store. It is drawn once for
# each theme (content/themes/<theme>.json), painted by a stylesheet made from the theme's colours
# (cmake/theme_stylesheet.cmake): the default theme's pictures are <name>.png, each other theme's
# themes/<theme>/<name>.png, which stand in for them while that theme is the look
# (engine/assets/look.h). The theme files ship as themes/<theme>.json, which the game reads for
# the colours of its texts. Sprite-sheet cells and nine-slice borders sit beside their SVG and go
# beside every drawing of it.
set(art_dir ${SLIDEPUZZLE_GENERATED_RESOURCES_DIR})
set(SLIDEPUZZLE_DEFAULT_THEME light)
file(GLOB art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
file(GLOB sprite_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.sprite.json)
file(GLOB theme_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/themes/*.json)
set(window_icon ${PROJECT_SOURCE_DIR}/content/art/app_icon.svg)
list(REMOVE_ITEM art_sources ${window_icon})
foreach(theme_source IN LISTS theme_sources)
    get_filename_component(theme ${theme_source} NAME_WE)
    set(stylesheet ${PROJECT_BINARY_DIR}/generated/themes/${theme}.css)
    add_custom_command(OUTPUT ${stylesheet}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/themes
        COMMAND ${CMAKE_COMMAND} -DTHEME=${theme_source} -DOUTPUT=${stylesheet}
                -P ${PROJECT_SOURCE_DIR}/cmake/theme_stylesheet.cmake
        DEPENDS ${theme_source} ${PROJECT_SOURCE_DIR}/cmake/theme_stylesheet.cmake
        COMMENT "Writing the stylesheet of the ${theme} theme"
        VERBATIM)
    slidepuzzle_copy(${theme_source} ${art_dir}/themes/${theme}.json)
    list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${art_dir}/themes/${theme}.json)
    if(theme STREQUAL SLIDEPUZZLE_DEFAULT_THEME)
        set(theme_dir ${art_dir})
    else()
        set(theme_dir ${art_dir}/themes/${theme})
    endif()
    foreach(source IN LISTS art_sources)
        get_filename_component(name ${source} NAME_WE)
        slidepuzzle_draw(${source} ${theme_dir}/${name}.png STYLESHEET ${stylesheet})
        list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${theme_dir}/${name}.png)
    endforeach()
    foreach(source IN LISTS sprite_sources)
        get_filename_component(file_name ${source} NAME)
        slidepuzzle_copy(${source} ${theme_dir}/${file_name})
        list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${theme_dir}/${file_name})
    endforeach()
endforeach()
# The window's icon keeps the colours of its own drawing, which is also installed as it is.
slidepuzzle_draw(${window_icon} ${art_dir}/app_icon.png)
list(APPEND SLIDEPUZZLE_GENERATED_CONTENT ${art_dir}/app_icon.png)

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

# The browser build has no desktop icons, but the page's, for a phone's home screen (its web app
# manifest names them), drawn from the same art.
if(SLIDEPUZZLE_WEB)
    set(SLIDEPUZZLE_WEB_ICON_DIR ${PROJECT_BINARY_DIR}/icons CACHE INTERNAL "The page's icons, as icon-<size>.png")
    set(icon_outputs "")
    foreach(size 192 512)
        slidepuzzle_draw(${PROJECT_SOURCE_DIR}/content/art/app_icon.svg ${SLIDEPUZZLE_WEB_ICON_DIR}/icon-${size}.png
            SIZE ${size})
        list(APPEND icon_outputs ${SLIDEPUZZLE_WEB_ICON_DIR}/icon-${size}.png)
    endforeach()
    add_custom_target(web_icons ALL DEPENDS ${icon_outputs})
    return()
endif()

# The desktop icon at the sizes the icon theme asks for, drawn from the same art as the game's.
set(SLIDEPUZZLE_ICON_SOURCE ${PROJECT_SOURCE_DIR}/content/art/app_icon.svg CACHE INTERNAL
    "The game's icon drawing, installed as the scalable icon")
set(SLIDEPUZZLE_ICON_SIZES 64 128 256 CACHE INTERNAL "Sizes of the installed PNG icons")
set(SLIDEPUZZLE_ICON_DIR ${PROJECT_BINARY_DIR}/icons CACHE INTERNAL "The PNG icons, as <size>/app_icon.png")
set(icon_outputs "")
foreach(size IN LISTS SLIDEPUZZLE_ICON_SIZES)
    slidepuzzle_draw(${SLIDEPUZZLE_ICON_SOURCE} ${SLIDEPUZZLE_ICON_DIR}/${size}/app_icon.png SIZE ${size})
    list(APPEND icon_outputs ${SLIDEPUZZLE_ICON_DIR}/${size}/app_icon.png)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
