# Writes the stylesheet that paints the art in a theme's colours: for every colour NAME of the
# theme file (content/themes/<theme>.json, "colors") the classes fill-NAME, stroke-NAME, stop-NAME
# and flood-NAME, which the SVG drawings under content/art put on what they draw.
#   cmake -DTHEME=<theme file> -DOUTPUT=<stylesheet> -P theme_stylesheet.cmake

file(READ ${THEME} theme)
string(JSON count LENGTH "${theme}" colors)
set(rules "/* Made from ${THEME} by cmake/theme_stylesheet.cmake. */\n")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON name MEMBER "${theme}" colors ${index})
    string(JSON color GET "${theme}" colors ${name})
    string(LENGTH "${color}" length)
    if(NOT color MATCHES "^#[0-9A-Fa-f]+$" OR NOT (length EQUAL 7 OR length EQUAL 9))
        message(FATAL_ERROR "${THEME}: the colour ${name} is no #RRGGBB or #RRGGBBAA: ${color}")
    endif()
    string(APPEND rules ".fill-${name} { fill: ${color}; }\n"
                        ".stroke-${name} { stroke: ${color}; }\n"
                        ".stop-${name} { stop-color: ${color}; }\n"
                        ".flood-${name} { flood-color: ${color}; }\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "${rules}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
