# Squeezes one drawn picture for the browser build, which a page downloads: to a palette of at
# most 256 colours where that keeps it alike (pngquant's quality of 95 or more, about what an eye
# cannot tell), else it stays as drawn. Run as a script:
#   cmake -DPNG=<file> -DPNGQUANT=<pngquant> -P cmake/web_png.cmake

execute_process(
    COMMAND ${PNGQUANT} --quality=95-100 --speed=1 --strip --skip-if-larger --force --output ${PNG}.small ${PNG}
    RESULT_VARIABLE result)
if(result EQUAL 0)
    file(RENAME ${PNG}.small ${PNG})
elseif(NOT result EQUAL 98 AND NOT result EQUAL 99)
    # 98: a palette would be larger, 99: not alike enough; anything else is a failure.
    message(FATAL_ERROR "pngquant failed on ${PNG} (${result})")
endif()
