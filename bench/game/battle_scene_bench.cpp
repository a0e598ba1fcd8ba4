// Frames of the real rank-6 battle screen, update and drawing, as the player sees it: the
// game starts from its first scene on the built content, goes to the cover and into a rank-6
// game, presses Start and touches a tile through the real input path (an input script), so the
// clock runs. Headless, at the design size 720 x 1280, in the software renderer, with the ad layer
// drawn over the game as in the window.

#include "app/script_player.h"
#include "engine/backend/engine_runtime.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "framework/ads/ad_overlay.h"
#include "game/play/battle.h"
#include "game/play/box.h"
#include "game/rules/direction.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace Game {
namespace {

namespace fs = std::filesystem;

// The build tree keeps the benchmark in <build>/bench and the game's data in <build>/data.
fs::path BuiltData() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

// The game from its first scene to a running rank-6 clock; every object is gone when it ends.
class RunningBattle {
public:
    RunningBattle() : saveFolder_(MakeSaveFolder()), backend_({720, 1280}, true) {
        engine::World::Get().Reset();
        engine::Application::SetDataPath(BuiltData().string());
        engine::Application::SetPersistentDataPath(saveFolder_.string());
        runtime_.emplace(backend_);
        overlay_.emplace(runtime_->renderSystem());
        engine::World::Get().SetSceneSource(
            engine::SceneData::FolderSource((BuiltData() / "Scenes").string()));
    }
    ~RunningBattle() {
        engine::World::Get().Reset();
        overlay_.reset();
        runtime_.reset();
        engine::Application::Reset();
        std::error_code ignored;
        fs::remove_all(saveFolder_, ignored);
    }
    RunningBattle(const RunningBattle&) = delete;
    RunningBattle& operator=(const RunningBattle&) = delete;

    // False when the game did not get there (no built content, say).
    bool Start() {
        if (!engine::World::Get().LoadSceneNow("PreloadScene")) {
            return false;
        }
        Battle::rank = 6;
        app::ScriptPlayer script({{1, app::WaitScene{"CoverScene", 30}},
                                  {2, app::WaitSeconds{0.5}},
                                  {3, app::Click{"Canvas/PlayButton"}},
                                  {4, app::WaitScene{"BattleScene", 30}},
                                  {5, app::Click{"Canvas/StartButton"}},
                                  {6, app::WaitSeconds{0.5}},
                                  {7, app::Tap{360, 820}},
                                  {8, app::WaitSeconds{1.0}}},
                                 {});
        for (int frame = 0; frame < 60 * 60; ++frame) {
            loop_.Step();
            if (script.AfterFrame()) {
                return !script.failed() && engine::World::Get().activeSceneName() == "BattleScene" &&
                       Battle::gameTime > 0.0f;
            }
        }
        return false;
    }

    engine::Renderer& renderer() { return *backend_.GetRenderer(); }
    engine::TextRenderer& text() { return runtime_->renderSystem()->textRenderer(); }

    // One frame; `whole` draws all of it, as after the window was exposed.
    void Frame(bool whole) {
        if (whole) {
            backend_.GetRenderer()->Invalidate();
        }
        loop_.Step();
    }
    // One frame and its present, as the window's loop runs it.
    void FrameAndPresent() {
        loop_.Step();
        backend_.Present();
    }

private:
    static fs::path MakeSaveFolder() {
        std::string pattern = (fs::temp_directory_path() / "battle_scene_bench_XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        return made != nullptr ? fs::path(made) : fs::temp_directory_path();
    }

    fs::path saveFolder_;
    engine::HeadlessBackend backend_;
    std::optional<engine::EngineRuntime> runtime_;
    std::optional<TOOLS::AdOverlay> overlay_;
    engine::FrameLoop loop_{backend_};
};

void RunFrames(benchmark::State& state, bool whole) {
    RunningBattle game;
    if (!game.Start()) {
        state.SkipWithError("the rank-6 game did not start: build the content target");
        return;
    }
    for (auto _ : state) {
        game.Frame(whole);
    }
}

// Every frame drawn whole: the most a frame of this screen costs.
void BM_BattleSceneRank6FrameDrawnWhole(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_BattleSceneRank6FrameDrawnWhole)->Unit(benchmark::kMillisecond);

// Frames as they come: the clock's text changes every sixth frame and only it is drawn again.
void BM_BattleSceneRank6FrameClockRunning(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_BattleSceneRank6FrameClockRunning)->Unit(benchmark::kMillisecond);

// A frame in which one tile slides at its real speed, into the empty cell and back, while the
// clock runs: what a moving frame of a game costs before the window's present (update, layout,
// the draw list, its comparison with the frame on screen, drawing what changed). The counters
// are per frame: layouts made, text runs rendered, pixels drawn again, hierarchy changes.
void BM_BattleSceneRank6OneTileSliding(benchmark::State& state) {
    RunningBattle game;
    if (!game.Start()) {
        state.SkipWithError("the rank-6 game did not start: build the content target");
        return;
    }
    const Battle& battle = *engine::GameObject::Find("Battle")->GetComponent<Battle>();
    const Cell blank = battle.Position().Blank();
    engine::Ref<Box> tile;
    Direction towards{};
    for (const engine::Ref<Box>& box : battle.Boxes()) {
        for (const Direction dir : kDirections) {
            if (Step({box->Row(), box->Col()}, dir) == blank) {
                tile = box;
                towards = dir;
            }
        }
    }
    if (!tile) {
        state.SkipWithError("no tile beside the empty cell");
        return;
    }
    const engine::TextRenderer::Stats before = game.text().GetStats();
    const std::uint64_t hierarchyBefore = engine::World::Get().hierarchyVersion();
    std::size_t pixels = 0;
    bool back = false;
    for (auto _ : state) {
        if (!tile->IsMoving()) {
            tile->Moving(back ? Opposite(towards) : towards, battle.transform().position());
            back = !back;
        }
        game.FrameAndPresent();
        pixels += game.renderer().PresentedPixels();
    }
    const engine::TextRenderer::Stats after = game.text().GetStats();
    const auto perFrame = [&state](double count) {
        return benchmark::Counter(count / static_cast<double>(state.iterations()));
    };
    state.counters["layouts"] = perFrame(static_cast<double>(after.layoutsMade - before.layoutsMade));
    state.counters["runs"] = perFrame(static_cast<double>(after.runsRendered - before.runsRendered));
    state.counters["retained"] = perFrame(static_cast<double>(after.retainedDraws - before.retainedDraws));
    state.counters["pixels"] = perFrame(static_cast<double>(pixels));
    // Changes that make the canvases and their graphics be collected again (none while tiles slide).
    state.counters["hierarchy"] =
        perFrame(static_cast<double>(engine::World::Get().hierarchyVersion() - hierarchyBefore));
}
BENCHMARK(BM_BattleSceneRank6OneTileSliding)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
