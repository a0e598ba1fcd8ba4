#pragma once
// A headless battle scene for the board tests: a main camera, a UI canvas with the clock label, and
// the real Game.Battle set up from scene data, building its tiles from the real tile template of
// the built resource store. Sounds come from the built "audio" bundle, and the save file goes
// to a scratch folder. Touches go through the engine's pointer queue.

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/play/box.h"
#include "game/state/game_manager.h"
#include "support/world_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Game::test {

namespace fs = std::filesystem;

inline constexpr const char* kClickSound = "tile_click";
inline constexpr double kFrame = 1.0 / 60.0;

// Cell sizes per rank, so that each board is six world units wide.
inline engine::Json BattleScene() {
    return engine::Json::parse(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
         "components": [{"type": "engine.Camera", "fields": {"orthographicSize": 6.4}}]},
        {"name": "Canvas", "tag": "_UICanvas", "rect": true,
         "components": [{"type": "engine.Canvas"}],
         "children": [{"name": "Timer", "rect": true,
                       "components": [{"type": "engine.Text", "id": 10, "fields": {"text": "-"}}]},
                      {"name": "Moves", "rect": true,
                       "components": [{"type": "engine.Text", "id": 11, "fields": {"text": "-"}}]}]},
        {"name": "Battle", "transform": {"localPosition": [0, -1, 0]},
         "components": [{"type": "Game.Battle", "fields": {
             "boxPrefab": "Box",
             "rcs": [{"rank": 3, "sc": 2.0, "moveTimes": 40}, {"rank": 4, "sc": 1.5, "moveTimes": 60},
                     {"rank": 5, "sc": 1.2, "moveTimes": 80}, {"rank": 6, "sc": 1.0, "moveTimes": 100}],
             "timer": {"ref": 10},
             "movesText": {"ref": 11},
             "clickSoundName": "tile_click",
             "board": {"ref": 20}}}],
         "children": [{"id": 20, "name": "Board"}]}
    ]})");
}

// A pop-up form with no animations: it goes as soon as it is closed.
inline engine::Json PopUpFormData(const std::string& name) {
    return engine::Json{
        {"name", name},
        {"rect", true},
        {"components", {{{"type", "TOOLS.BaseUIForm"}, {"fields", {{"uiType", {{"formType", "PopUP"}}}}}}}}};
}

class BattleTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder = fs::temp_directory_path() /
                     ("slidepuzzle-battle-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::Application::SetDataPath((fs::path(SLIDEPUZZLE_BINARY_DIR) / "data").string());
        engine::Input::Install();
        Battle::rank = 3;
        Battle::pauseUpdate = false;
        Battle::gameTime = 0.0f;
        DealChoice::Reset();

        auto& bundles = TOOLS::AssetBoundleManager::GetInstance();
        bundles.LoadAssetBoundle("audio");
        bundles.LoadAssetBoundle("toolsassets");
        bundles.LoadAssets<engine::Template>("toolsassets", true); // the modal mask among them
        ASSERT_NE(bundles.LoadedBundle("audio"), nullptr) << "build the content target first";
        TOOLS::AudioManager::GetInstance().AudioAbName = "audio";
        scenes["BattleTest"] = BattleScene();
    }

    void TearDown() override {
        WorldTest::TearDown();
        DealChoice::Reset();
        fs::remove_all(dataFolder);
    }

    // Loads the scene and runs its first frame: the game data is loaded, the board is built solved
    // and inert. Then, as the play button would, the board takes touches — still solved, so that
    // the tests know every tile's place.
    Battle& StartBoard(int rank) {
        Battle::rank = rank;
        EXPECT_TRUE(engine::World::Get().LoadSceneNow("BattleTest"));
        manager = &GameManager::GetInstance();
        Frames(1);
        Battle* found = engine::GameObject::Find("Battle")->GetComponent<Battle>();
        found->winPrefab = std::make_shared<engine::Template>("WinForm", PopUpFormData("WinForm"));
        Battle::pauseUpdate = false;
        return *found;
    }

    // The board of the next visit of the battle scene: built solved, inert, its shuffle waiting.
    Battle& NextVisit(int rank) const {
        Battle::rank = rank;
        EXPECT_TRUE(engine::World::Get().LoadSceneNow("BattleTest"));
        engine::World::Get().RunFrame(kFrame);
        return BattleInScene();
    }

    Battle& BattleInScene() const { return *engine::GameObject::Find("Battle")->GetComponent<Battle>(); }

    engine::Vec3 CellWorld(Cell cell) const { return BattleInScene().CellPosition(cell); }

    engine::Vec2 ScreenPoint(engine::Vec3 world) const {
        return engine::Camera::main()->WorldToScreenPoint(world).XY();
    }
    engine::Vec2 CellScreen(Cell cell) const { return ScreenPoint(CellWorld(cell)); }

    // A press and a release in one frame: the touch begins in that frame and ends in the next.
    void Tap(engine::Vec2 screen) {
        engine::Input::QueuePointer(1, engine::PointerPhase::Down, screen);
        engine::Input::QueuePointer(1, engine::PointerPhase::Up, screen);
        Frames(2);
    }
    void TapCell(Cell cell) { Tap(CellScreen(cell)); }

    // Runs frames until no tile slides any more (a few frames at these speeds).
    void SettleSlides() {
        for (int frame = 0; frame < 120 && AnyTileMoving(); ++frame) {
            Frames(1);
        }
        ASSERT_FALSE(AnyTileMoving());
    }
    bool AnyTileMoving() const {
        for (const engine::Ref<Box>& box : BattleInScene().Boxes()) {
            if (box && box->IsMoving()) {
                return true;
            }
        }
        return false;
    }

    // The number in each cell, row by row, 0 for the empty cell, as the tiles' own Row and Col say.
    std::vector<int> Layout() const {
        const int n = Battle::rank;
        std::vector<int> cells(static_cast<std::size_t>(n * n), 0);
        for (const engine::Ref<Box>& box : BattleInScene().Boxes()) {
            cells[static_cast<std::size_t>(box->Row() * n + box->Col())] = box->Num();
        }
        return cells;
    }

    // The clip the sound player was last given; cleared to see the next one.
    std::string LastSound() const {
        engine::AudioSource* player = TOOLS::AudioManager::GetInstance().SoundPlayer();
        return player != nullptr && player->clip ? player->clip->Name() : std::string();
    }
    void ForgetSound() const { TOOLS::AudioManager::GetInstance().SoundPlayer()->clip.reset(); }

    std::string TimerText() const {
        return engine::GameObject::Find("Timer")->GetComponent<engine::Text>()->text;
    }
    std::string MovesText() const {
        return engine::GameObject::Find("Moves")->GetComponent<engine::Text>()->text;
    }

    fs::path SavePath() const { return dataFolder / "gd.json"; }

    fs::path dataFolder;
    GameManager* manager = nullptr;
};

} // namespace Game::test
