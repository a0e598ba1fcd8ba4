#pragma once
// Shared set-up for tests that use the engine world: a fresh start of the engine's process-wide
// state for each test, scenes from an in-memory table, and frames of exactly 1/60 s.

#include "engine/assets/asset_memory.h"
#include "engine/assets/look.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "engine/scene2d/screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

// The one reset of what the engine keeps for the whole process, as a fresh start has it: the world
// and every object in it (survivors of scene loads too), the screen, the application's settings
// (paths, platform, language), the look and the assets held in memory. The world goes first, so that nothing
// being destroyed finds the settings already gone.
inline void ResetProcessState() {
    engine::World::Get().Reset();
    engine::Screen::Reset();
    engine::Application::Reset();
    engine::Look::Use({});
    engine::AssetMemory::Clear();
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        engine::World::Get().SetSceneSource([this](const std::string& name) -> std::optional<engine::Json> {
            auto it = scenes.find(name);
            if (it == scenes.end()) {
                return std::nullopt;
            }
            return it->second;
        });
    }
    void TearDown() override { ResetProcessState(); }

    void Frames(int count = 1, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine::World::Get().RunFrame(delta);
        }
    }

    std::map<std::string, engine::Json> scenes;
};

} // namespace testing_support
