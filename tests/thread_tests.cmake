# The ThreadSanitizer build (SLIDEPUZZLE_SANITIZE_THREAD) runs only the tests of code that uses
# threads, to keep the test command short: the simulated ad network's worker and event lists, the
# ad inbox and the callback updater, asynchronous bundle loads and file requests, singletons, the
# frame loop's wake-up, the main-thread rule, the audio device with its mixing callback and the
# 4 x 4 pattern databases' build, which several threads may share or leave.
if(NOT BUILD_TESTING)
    return()
endif()
set(dir ${CMAKE_CURRENT_LIST_DIR})
file(GLOB thread_test_sources CONFIGURE_DEPENDS ${dir}/platform/ads/*.cpp ${dir}/framework/ads/*.cpp)
list(APPEND thread_test_sources
    ${dir}/engine/audio/audio_device_test.cpp
    ${dir}/engine/audio/sound_driver_test.cpp
    ${dir}/engine/core/main_thread_test.cpp
    ${dir}/engine/assets/asset_bundle_test.cpp
    ${dir}/engine/assets/asset_file_request_test.cpp
    ${dir}/engine/backend/frame_loop_test.cpp
    ${dir}/framework/core/callback_updater_test.cpp
    ${dir}/framework/core/singleton_test.cpp
    ${dir}/framework/test_main.cpp
    ${dir}/framework/assets/asset_boundle_manager_test.cpp
    ${dir}/game/rules/four_by_four_heuristic_test.cpp)
add_executable(thread_tests ${thread_test_sources})
target_include_directories(thread_tests PRIVATE ${dir})
target_link_libraries(thread_tests PRIVATE framework game_rules GTest::gtest GTest::gmock)
target_compile_definitions(thread_tests PRIVATE
    SLIDEPUZZLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SLIDEPUZZLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(thread_tests content_builder)
gtest_discover_tests(thread_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
