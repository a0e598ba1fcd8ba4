#include "app/state_dump.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/state/game_manager.h"
#include "game/state/save_file.h"

#include <fstream>

namespace app {
namespace {

// Every active text, depth first in sibling order, as a player would read the screen.
void CollectTexts(const engine::GameObject& object, nlohmann::ordered_json& texts) {
    if (!object.IsAlive() || !object.activeSelf()) {
        return;
    }
    for (const engine::Text* text : object.GetComponents<engine::Text>()) {
        if (text->enabled()) {
            texts.push_back(text->text);
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        CollectTexts(child->gameObject(), texts);
    }
}

// The position row by row.
nlohmann::ordered_json BoardRows(const Game::Board& board) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int row = 0; row < board.Rank(); ++row) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (int col = 0; col < board.Rank(); ++col) {
            cells.push_back(board.At({row, col}));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace

Game::Battle* FindBattle() {
    for (engine::GameObject* root : engine::World::Get().roots()) {
        if (auto* battle = root->GetComponentInChildren<Game::Battle>()) {
            return battle;
        }
    }
    return nullptr;
}

std::vector<std::string> OpenFormNames() {
    std::vector<std::string> names;
    if (TOOLS::UIManager* manager = TOOLS::UIManager::ExistingInstance().Lock()) {
        for (const TOOLS::BaseUIForm* form : manager->Forms()) {
            names.push_back(form->gameObject().Name());
        }
    }
    return names;
}

nlohmann::ordered_json CaptureState() {
    nlohmann::ordered_json state;
    state["scene"] = engine::World::Get().activeSceneName();
    state["rank"] = Game::Battle::rank;
    state["gameTime"] = Game::Battle::gameTime;
    state["pauseUpdate"] = Game::Battle::pauseUpdate;
    const Game::Battle* battle = FindBattle();
    state["board"] = battle != nullptr ? BoardRows(battle->Position()) : nullptr;
    state["moves"] = battle != nullptr ? nlohmann::ordered_json(battle->Moves()) : nullptr;
    state["forms"] = OpenFormNames();
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const engine::GameObject* root : engine::World::Get().roots()) {
        CollectTexts(*root, texts);
    }
    state["texts"] = std::move(texts);
    Game::GameManager* manager = Game::GameManager::ExistingInstance().Lock();
    const Game::GameData* gd = manager != nullptr ? manager->GD() : nullptr;
    state["GD"] = gd != nullptr ? nlohmann::ordered_json::parse(Game::SerializeGameData(*gd)) : nullptr;
    const Game::Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr;
    state["progress"] =
        progress != nullptr ? nlohmann::ordered_json::parse(Game::SerializeProgress(*progress)) : nullptr;
    state["errors"] = engine::Log::ErrorCount();
    return state;
}

bool WriteState(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << CaptureState().dump(2) << '\n';
    if (!out.flush()) {
        engine::Log::Error("cannot write the state dump " + file);
        return false;
    }
    return true;
}

} // namespace app
