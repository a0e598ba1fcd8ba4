#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/core/scene_data_check.h"
#include "engine/core/world.h"
#include "fuzz/require.h"
#include "game/game_types.h"

#include <unistd.h>

#include <filesystem>

namespace fuzz {
namespace {

// Components that read or write files find an empty folder of their own, never the player's; it is
// removed at exit.
struct EmptyDataFolder {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("slidepuzzle-fuzz-" + std::to_string(::getpid()));
    EmptyDataFolder() {
        std::filesystem::create_directories(path);
        engine::Application::SetDataPath(path.string());
        engine::Application::SetPersistentDataPath(path.string());
    }
    ~EmptyDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    EmptyDataFolder(const EmptyDataFolder&) = delete;
    EmptyDataFolder& operator=(const EmptyDataFolder&) = delete;
};

// The tree built from data, captured and built again, gives the same data.
void RequireCaptureRebuilds(const engine::GameObject& root) {
    const engine::Json captured = engine::SceneData::Capture(root);
    engine::GameObject* copy = engine::SceneData::BuildObject(captured, nullptr, "fuzz copy");
    Require(copy != nullptr, "a captured tree is refused: " + captured.dump());
    Require(engine::SceneData::Capture(*copy) == captured, "a captured tree builds as another tree");
}

} // namespace

// Data that passes the checks builds whole; data that fails them builds nothing.
void SceneData(Bytes bytes) {
    static const EmptyDataFolder folder;
    // The game's scenes are among the inputs: every layer's types, once.
    [[maybe_unused]] static const bool registered = [] {
        Game::RegisterGameTypes();
        return true;
    }();
    const engine::LogCapture quiet;
    const engine::Json data = engine::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (data.is_discarded()) {
        return;
    }
    engine::World& world = engine::World::Get();
    world.Reset();
    const bool isScene = data.is_object() && data.contains("objects");
    const bool accepted =
        (isScene ? engine::SceneData::CheckSceneData(data) : engine::SceneData::CheckObjectData(data)).Ok();
    if (isScene) {
        Require(engine::SceneData::BuildScene(data, "fuzz") == accepted, "a scene built against its check");
    } else {
        const engine::GameObject* root = engine::SceneData::BuildObject(data, nullptr, "fuzz");
        Require((root != nullptr) == accepted, "a template built against its check");
        if (root != nullptr && root->IsAlive()) {
            RequireCaptureRebuilds(*root);
        }
    }
    if (!accepted) {
        Require(world.roots().empty(), "refused data left objects behind");
    }
    world.Reset();
}

} // namespace fuzz
