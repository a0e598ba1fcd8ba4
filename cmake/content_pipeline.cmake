# Where the content build puts the game's data, and the hook by which generators feed it. Included
# from tools/ (before the generators' cmake/generated_content.cmake and before content/), so the
# names below are global: cache entries and a function.

set(SLIDEPUZZLE_DATA_DIR "${PROJECT_BINARY_DIR}/data" CACHE INTERNAL
    "The game's data folder: StreamingAssets/, Resources/ and Scenes/, filled by the content build")
set(SLIDEPUZZLE_GENERATED_BUNDLES_DIR "${PROJECT_BINARY_DIR}/generated/bundles" CACHE INTERNAL
    "Generated bundle files, as <bundle>/<path>; laid over content/bundles by the content build")
set(SLIDEPUZZLE_GENERATED_RESOURCES_DIR "${PROJECT_BINARY_DIR}/generated/resources" CACHE INTERNAL
    "Generated resource store files; laid over content/resources by the content build")
set(SLIDEPUZZLE_PLATFORM "Linux" CACHE INTERNAL "The platform name: names the manifest bundle")

# slidepuzzle_generated_content(<file>...): files a generator writes under
# SLIDEPUZZLE_GENERATED_BUNDLES_DIR or SLIDEPUZZLE_GENERATED_RESOURCES_DIR. The content build then depends on them by file, and a bundle
# that only generated files make up is declared as one of its outputs. A list variable
# SLIDEPUZZLE_GENERATED_CONTENT set at the top level is taken the same way. Files named in neither
# are still packed, but changing them alone does not rerun the content build.
function(slidepuzzle_generated_content)
    set_property(GLOBAL APPEND PROPERTY SLIDEPUZZLE_GENERATED_CONTENT_FILES ${ARGN})
endfunction()
