// Frames of the real cover screen while its window is resized, 480 x 800 and 720 x 1280 by turns:
// each frame is the first at its size, drawn whole. Headless, in the software renderer, the play
// area changing inside one offscreen surface as it does in a resized window (the window's new
// framebuffer aside), with the decoded images kept as the window keeps them while it is resized.

#include "app/script_player.h"
#include "engine/backend/engine_runtime.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/play_area.h"
#include "engine/core/application.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "framework/ads/ad_overlay.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

fs::path BuiltData() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

void BM_CoverFrameAfterResize(benchmark::State& state) {
    const fs::path saves = fs::temp_directory_path() / "cover_resize_bench";
    fs::create_directories(saves);
    engine::World::Get().Reset();
    engine::Application::SetDataPath(BuiltData().string());
    engine::Application::SetPersistentDataPath(saves.string());
    {
        engine::HeadlessBackend backend({720, 1280}, true);
        engine::EngineRuntime runtime(backend);
        TOOLS::AdOverlay overlay(runtime.renderSystem());
        engine::World::Get().SetSceneSource(
            engine::SceneData::FolderSource((BuiltData() / "Scenes").string()));
        engine::FrameLoop loop(backend);
        app::ScriptPlayer script({{1, app::WaitScene{"CoverScene", 30}}, {2, app::WaitSeconds{1.0}}}, {});
        bool started = engine::World::Get().LoadSceneNow("PreloadScene");
        for (int frame = 0; started && frame < 60 * 60 && !script.AfterFrame(); ++frame) {
            loop.Step();
        }
        if (!started || script.failed()) {
            state.SkipWithError("the cover did not show: build the content target");
        } else {
            engine::Renderer& renderer = *backend.GetRenderer();
            const engine::PlayAreaShape shape = engine::PlayAreaShape::For({720, 1280});
            const engine::PixelRect sizes[] = {engine::FitPlayArea({480, 800}, shape),
                                               engine::FitPlayArea({720, 1280}, shape)};
            renderer.KeepSourcePixels(true);
            int next = 0;
            for (auto _ : state) {
                renderer.SetViewport(sizes[next]);
                next = 1 - next;
                loop.Step();
                backend.Present();
            }
            renderer.KeepSourcePixels(false);
        }
        engine::World::Get().Reset();
    }
    engine::Application::Reset();
    std::error_code ignored;
    fs::remove_all(saves, ignored);
}
BENCHMARK(BM_CoverFrameAfterResize)->Unit(benchmark::kMillisecond);

} // namespace
