# The fonts a page ships (a desktop opens the system's own), cut down to the characters the game
# can show (tools/web/font_glyphs.py), each at the path the desktop game opens it at. They are cut
# again whenever the content or the code changes; the cut takes a second.
#   slidepuzzle_web_fonts(<preload list variable> <output list variable>)
# adds "--preload-file <cut>@<path>" to the first and the cut files to the second.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(SLIDEPUZZLE_PYFTSUBSET pyftsubset)
if(NOT SLIDEPUZZLE_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset not found (Debian package fonttools): run scripts/web/setup.sh")
endif()

function(slidepuzzle_web_fonts preload_var outputs_var)
    set(fonts
        /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
        /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
        /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
    set(folder ${PROJECT_BINARY_DIR}/fonts)
    set(glyphs ${folder}/glyphs.txt)
    file(GLOB_RECURSE content_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json)
    set(code_folders engine framework platform game app)
    set(code_files "")
    foreach(code IN LISTS code_folders)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${code}/*.cpp ${PROJECT_SOURCE_DIR}/${code}/*.h)
        list(APPEND code_files ${found})
    endforeach()
    list(TRANSFORM code_folders PREPEND ${PROJECT_SOURCE_DIR}/)
    set(script ${PROJECT_SOURCE_DIR}/tools/web/font_glyphs.py)
    add_custom_command(OUTPUT ${glyphs}
        COMMAND Python3::Interpreter ${script} --content ${PROJECT_SOURCE_DIR}/content --code ${code_folders}
                --out ${glyphs}
        DEPENDS ${script} ${content_texts} ${code_files}
        COMMENT "Listing the characters the game shows"
        VERBATIM)

    set(flags "")
    set(cuts "")
    foreach(font IN LISTS fonts)
        get_filename_component(name ${font} NAME)
        set(cut ${folder}/${name})
        # A collection keeps its name: FreeType reads a font by its contents, and the first face,
        # the one the game opens, is all the cut holds.
        add_custom_command(OUTPUT ${cut}
            COMMAND ${SLIDEPUZZLE_PYFTSUBSET} ${font} --font-number=0 --unicodes-file=${glyphs}
                    --output-file=${cut}.tmp
            COMMAND ${CMAKE_COMMAND} -E rename ${cut}.tmp ${cut}
            DEPENDS ${glyphs} ${font}
            COMMENT "Cutting ${name} to the game's characters"
            VERBATIM)
        list(APPEND flags "SHELL:--preload-file ${cut}@${font}")
        list(APPEND cuts ${cut})
    endforeach()
    set(${preload_var} ${${preload_var}} ${flags} PARENT_SCOPE)
    set(${outputs_var} ${cuts} PARENT_SCOPE)
endfunction()
