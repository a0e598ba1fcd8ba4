#include "tools/layer_check/include_scan.h"
#include "tools/layer_check/layer_rules.h"

#include "tools/content_builder_harness.h"

#include <gtest/gtest.h>

#include <span>

namespace layer_check {
namespace {

struct Case {
    std::string_view from;
    std::string_view target;
    std::string_view problem; // a part of the reason, or empty when the include is allowed
};

void ExpectProblems(std::span<const Case> cases) {
    for (const Case& c : cases) {
        const std::string problem = IncludeProblem(c.from, c.target);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.from << " -> " << c.target;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos)
                << c.from << " -> " << c.target << ": " << problem;
        }
    }
}

TEST(LayerRules, EachLayerSeesOnlyItselfAndTheLayersBelow) {
    const Case cases[] = {
        {"platform/ads/ad_worker.cpp", "engine/core/log.h", ""},
        {"framework/ui/ui_manager.h", "platform/tween/tween.h", ""},
        {"game/screens/cover_form.cpp", "game/play/battle.h", ""},
        {"game/play/battle.cpp", "game/state/game_manager.h", ""},
        {"game/state/save_file.cpp", "game/rules/clock_text.h", ""},
        {"app/runtime.cpp", "game/screens/theme.h", ""},
        {"tools/man_page/main.cpp", "app/command_line.h", ""},
        {"bench/game/battle_scene_bench.cpp", "app/script_player.h", ""},
        {"engine/core/world.cpp", "platform/tween/tween.h", "engine sees only engine"},
        {"platform/ads/ad_sdk.cpp", "framework/core/node_helper.h", "platform sees only engine, platform"},
        {"framework/core/x.h", "game/state/game_manager.h",
         "framework sees only engine, platform, framework"},
        {"game/rules/board.cpp", "engine/core/log.h", "game/rules sees only game/rules"},
        {"game/state/save_file_format.cpp", "game/play/clock_text.h",
         "game/state sees only engine, platform, framework, game/rules, game/state"},
        {"game/play/battle.cpp", "game/screens/win_form.h", "game/play sees only"},
        {"game/screens/theme.cpp", "app/runtime.h", "game sees only"},
        {"app/runtime.cpp", "tools/solve/solve_lines.h", "app sees only"},
        {"engine/core/log.cpp", "bench/floor/moving_floor.h", "engine sees only engine"},
    };
    ExpectProblems(cases);
}

TEST(LayerRules, TestsKeepTheRulesOfTheFolderTheyMirror) {
    const Case cases[] = {
        {"tests/game/play/battle_touch_test.cpp", "tests/game/play/battle_fixture.h", ""},
        {"tests/game/screens/win_form_test.cpp", "tests/game/play/battle_fixture.h", ""},
        {"tests/engine/ui/x_test.cpp", "tests/support/world_fixture.h", ""},
        {"tests/synth/render_test.cpp", "tools/synth/mixer.h", ""},
        {"tests/app/window_test.cpp", "engine/backend/sdl_window.h", ""},
        {"tests/game/rules/board_test.cpp", "tests/support/world_fixture.h",
         "game/rules sees only game/rules"},
        {"tests/game/rules/board_test.cpp", "engine/core/log.h", "game/rules sees only game/rules"},
        {"tests/game/state/x_test.cpp", "tests/game/play/battle_fixture.h", "game/state sees only"},
        {"game/play/battle.cpp", "tests/game/play/battle_fixture.h",
         "only tests may include tests' own files"},
    };
    ExpectProblems(cases);
}

TEST(LayerRules, TheBackendIsALeafOfTheEngine) {
    const Case cases[] = {
        {"engine/backend/sdl_backend.cpp", "engine/backend/sdl_events.h", ""},
        {"app/runtime.cpp", "engine/backend/sdl_backend.h", ""},
        {"tests/engine/backend/sdl_events_test.cpp", "engine/backend/sdl_events.h", ""},
        {"engine/backend/host_web.cpp", "engine/backend/page_visibility_web.h", ""},
        {"game/state/save_file_io.cpp", "engine/backend/host.h", ""},
        {"engine/audio/audio_system.cpp", "engine/backend/host.h", ""},
        {"bench/engine/frame_bench.cpp", "engine/backend/headless_backend.h", ""},
        {"engine/input/input.h", "engine/backend/sdl_events.h",
         "only engine/backend and app may include the SDL backend"},
        {"bench/engine/frame_bench.cpp", "engine/backend/sdl_backend.h", "only engine/backend and app"},
        {"tests/engine/ui/x_test.cpp", "engine/backend/sdl_window.h", "only engine/backend and app"},
        {"app/runtime.cpp", "engine/backend/page_visibility_web.h",
         "only engine/backend may include one host's"},
        {"engine/ui/canvas.cpp", "engine/backend/frame_loop.h", "of engine/backend only host.h is seen"},
        {"game/screens/pause_form.cpp", "engine/backend/headless_backend.h", "of engine/backend only host.h"},
    };
    ExpectProblems(cases);
}

TEST(LayerRules, SdlStaysInTheEngineAndEmscriptenInTheBackend) {
    EXPECT_EQ(LibraryIncludeProblem("engine/render/texture.cpp", "SDL.h"), "");
    EXPECT_EQ(LibraryIncludeProblem("tests/synth/generated_art_test.cpp", "SDL_image.h"), "");
    EXPECT_EQ(LibraryIncludeProblem("engine/backend/host_web.cpp", "emscripten.h"), "");
    EXPECT_EQ(LibraryIncludeProblem("game/play/battle.cpp", "vector"), "");
    EXPECT_EQ(LibraryIncludeProblem("game/play/battle.cpp", "SDL.h"),
              "includes <SDL.h>, but only the engine may include SDL");
    EXPECT_EQ(LibraryIncludeProblem("app/main.cpp", "emscripten/html5.h"),
              "includes <emscripten/html5.h>, but only engine/backend may include Emscripten");
}

TEST(IncludeScan, FindsEveryIncludeLineWithItsNumber) {
    const std::vector<Include> includes = FindIncludes("// #include \"not/this.h\"\n"
                                                       "#include \"engine/core/log.h\"\n"
                                                       "  #  include <vector>\n"
                                                       "#define X \"#include\"\n"
                                                       "#include\t\"local.h\" // a comment\n");
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].line, 2);
    EXPECT_EQ(includes[0].name, "engine/core/log.h");
    EXPECT_FALSE(includes[0].library);
    EXPECT_EQ(includes[1].line, 3);
    EXPECT_EQ(includes[1].name, "vector");
    EXPECT_TRUE(includes[1].library);
    EXPECT_EQ(includes[2].line, 5);
    EXPECT_EQ(includes[2].name, "local.h");
}

// A small tree with one include of each kind: only the ones that run upwards are reported, each
// at its file and line, and the names are found as the compiler finds them.
TEST(IncludeScan, ReportsTheIncludesThatRunUpwardsByFileAndLine) {
    const tools_test::ScratchFolder tree;
    const auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((tree.Path() / path).parent_path());
        tools_test::WriteText(tree.Path() / path, text);
    };
    write("engine/core/log.h", "#pragma once\n");
    write("game/rules/board.h", "#pragma once\n#include \"engine/core/log.h\"\n");
    write("game/play/clock_text.h", "#pragma once\n");
    write("game/state/save_file.cpp",
          "#include \"game/rules/board.h\"\n\n#include \"game/play/clock_text.h\"\n");
    write("game/screens/form.cpp", "#include \"game/play/clock_text.h\"\n#include \"generated.h\"\n");
    write("tests/game/rules/fixture.h", "#pragma once\n");
    write("tests/game/rules/board_test.cpp", "#include \"fixture.h\"\n#include \"support/world.h\"\n");
    write("tests/support/world.h", "#include \"engine/core/log.h\"\n");

    const std::vector<Violation> violations = CheckTree(tree.Path());
    ASSERT_EQ(violations.size(), 3u);
    EXPECT_EQ(violations[0].file, "game/rules/board.h");
    EXPECT_EQ(violations[0].line, 2);
    EXPECT_EQ(violations[0].problem, "includes engine/core/log.h, but game/rules sees only game/rules");
    EXPECT_EQ(violations[1].file, "game/state/save_file.cpp");
    EXPECT_EQ(violations[1].line, 3);
    EXPECT_EQ(violations[1].problem,
              "includes game/play/clock_text.h, but game/state sees only engine, platform, "
              "framework, game/rules, game/state");
    EXPECT_EQ(violations[2].file, "tests/game/rules/board_test.cpp");
    EXPECT_EQ(violations[2].line, 2);
    EXPECT_EQ(violations[2].problem, "includes tests/support/world.h, but game/rules sees only game/rules");
}

} // namespace
} // namespace layer_check
