#pragma once
// Shared set-up for tests that use the engine world: a fresh world for each test, scenes from an
// in-memory table, and frames of exactly 1/60 s.

#include "engine/core/game_object.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::World::Get().SetSceneSource([this](const std::string& name) -> std::optional<engine::Json> {
            auto it = scenes.find(name);
            if (it == scenes.end()) {
                return std::nullopt;
            }
            return it->second;
        });
    }
    void TearDown() override { engine::World::Get().Reset(); }

    void Frames(int count = 1, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine::World::Get().RunFrame(delta);
        }
    }

    std::map<std::string, engine::Json> scenes;
};

} // namespace testing_support
