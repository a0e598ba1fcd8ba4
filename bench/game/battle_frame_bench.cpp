// One headless frame of a rank-6 battle board (35 tiles from the real tile template of the built
// resource store) while every tile slides and a finger rests on the board: the board's clock
// and touch poll, and each tile's physics-step motion.

#include "engine/assets/resource_store.h"
#include "engine/core/application.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/play/battle.h"
#include "game/play/box.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace Game {
namespace {

namespace fs = std::filesystem;

// The build tree keeps the benchmark in <build>/bench and the game's data in <build>/data.
fs::path BuiltData() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

engine::Json Rank6Scene() {
    return engine::Json::parse(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"type": "engine.Camera", "fields": {"orthographicSize": 6.4}}]},
        {"name": "Canvas", "tag": "_UICanvas", "rect": true, "components": [{"type": "engine.Canvas"}],
         "children": [{"name": "Timer", "rect": true, "components": [{"type": "engine.Text", "id": 10}]}]},
        {"name": "Battle", "components": [{"type": "Game.Battle", "fields": {
             "boxPrefab": "Box",
             "rcs": [{"rank": 3, "sc": 2.0}, {"rank": 4, "sc": 1.5}, {"rank": 5, "sc": 1.2}, {"rank": 6, "sc": 1.0}],
             "timer": {"ref": 10}}}]}
    ]})");
}

// Slow enough that a slide lasts far longer than the timed frames; a tile that still arrives is
// sent back the way it came.
constexpr float kCrawlSpeed = 0.01f;

void KeepEveryTileSliding(const Battle& battle) {
    for (const engine::Ref<Box>& box : battle.Boxes()) {
        if (!box->IsMoving()) {
            box->Moving(box->Col() % 2 == 0 ? kRight : kLeft, battle.transform().position());
        }
    }
}

void BM_BattleFrameRank6AllTilesSliding(benchmark::State& state) {
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::Application::SetDataPath(BuiltData().string());
    engine::Input::Install();
    engine::SceneData::SetAssetResolver(&engine::ResourceStore::Resolve);
    if (!engine::ResourceStore::Load<engine::Template>("Box")) {
        state.SkipWithError("no tile template in the resource store: build the content target");
        return;
    }
    const engine::Json scene = Rank6Scene();
    world.SetSceneSource([&scene](const std::string&) { return scene; });
    Battle::rank = 6;
    world.LoadSceneNow("Rank6");
    world.RunFrame(1.0 / 60.0);
    Battle& battle = *engine::GameObject::Find("Battle")->GetComponent<Battle>();
    for (const engine::Ref<Box>& box : battle.Boxes()) {
        box->moveSpeed = kCrawlSpeed;
    }
    Battle::pauseUpdate = false;
    // A finger held on the middle of the board: the clock runs and the touch is polled every frame.
    engine::Input::QueuePointer(1, engine::PointerPhase::Down, {360.0f, 640.0f});
    world.RunFrame(1.0 / 60.0);

    for (auto _ : state) {
        KeepEveryTileSliding(battle);
        world.RunFrame(1.0 / 60.0);
    }
    state.counters["tiles"] = static_cast<double>(battle.Boxes().size());
    world.Reset();
    engine::Application::Reset();
}
BENCHMARK(BM_BattleFrameRank6AllTilesSliding);

} // namespace
} // namespace Game
