# Writes the site a static web host serves (run as a script, cmake -P, by the `site` target of
# the browser build): the page and its manifest (app/web), the game (its .js, .wasm and .data),
# the icons, and the service worker, given the site's version (a hash of every other file of the
# site, names and contents) and the files to keep for playing offline.
#   -DSITE=<folder> -DPAGE=<app/web> -DGAME=<folder of slidepuzzle.*> -DICONS=<folder of icon-*.png>

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/page.js ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${GAME}/slidepuzzle.js ${GAME}/slidepuzzle.wasm ${GAME}/slidepuzzle.data DESTINATION ${SITE})
file(GLOB icons ${ICONS}/icon-*.png)
file(COPY ${icons} DESTINATION ${SITE})

file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(listing "")
set(quoted "\"./\"")
foreach(name IN LISTS names)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND listing "${name} ${hash}\n")
    string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES "[${quoted}]")
configure_file(${PAGE}/service-worker.js ${SITE}/service-worker.js @ONLY)
