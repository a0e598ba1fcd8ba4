#include "app/state_dump.h"

#include "engine/assets/look.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/clipboard.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/play/box.h"
#include "game/play/replay_board.h"
#include "game/rules/daily_deal.h"
#include "game/rules/deal_code.h"
#include "game/state/game_manager.h"
#include "game/state/history.h"
#include "game/state/save_file.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

namespace app {
namespace {

// Every active text, depth first in sibling order, as a player would read the screen.
void CollectTexts(const engine::GameObject& object, nlohmann::ordered_json& texts) {
    // Stopping here skips the children too, even those whose own active flag is set.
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

// A screen rectangle (origin bottom-left, y up) in whole pixels from the top-left corner. Its
// edges are rounded, so rectangles that touch still touch and do not overlap.
nlohmann::ordered_json TopLeftRect(const engine::Rect& rect) {
    const auto height = static_cast<float>(engine::Screen::height());
    const long left = std::lround(rect.x);
    const long top = std::lround(height - rect.YMax());
    return {{"x", left},
            {"y", top},
            {"w", std::lround(rect.XMax()) - left},
            {"h", std::lround(height - rect.y) - top}};
}

nlohmann::ordered_json& AddEntry(nlohmann::ordered_json& layout, const engine::GameObject& object,
                                 const char* kind, const engine::Rect& rect) {
    layout.push_back({{"path", object.Path()}, {"kind", kind}, {"rect", TopLeftRect(rect)}});
    return layout.back();
}

// "#RRGGBBAA", as drawn.
std::string ColorText(engine::Color color) {
    const engine::Rgba rgba = engine::ToRgba(color);
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", rgba.r, rgba.g, rgba.b, rgba.a);
    return text;
}

const engine::GameObject* TileAbove(const engine::GameObject& object) {
    for (const engine::Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        if (node->gameObject().GetComponent<Game::Box>() != nullptr) {
            return &node->gameObject();
        }
    }
    return nullptr;
}

// What the player sees, back to front: world sprites, then each graphic drawn this frame as the
// control (button, dropdown, option of a list) it belongs to, a tile (once for all of its graphics), a text
// or an image.
nlohmann::ordered_json CaptureLayout() {
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
    if (const engine::Camera* camera = engine::Camera::main()) {
        for (const engine::SpriteRenderer* sprite : engine::SpriteRenderersInDrawOrder()) {
            const engine::ScreenQuad quad = sprite->GetScreenQuad(*camera);
            if (!quad.IsEmpty()) {
                AddEntry(layout, sprite->gameObject(), "image", quad.Bounds());
            }
        }
    }
    std::set<const engine::GameObject*> tiles;
    engine::ForEachGraphicInDrawOrder([&](engine::Graphic& graphic, float alpha) {
        const engine::GameObject& object = graphic.gameObject();
        if (alpha <= 0.0f || graphic.color.a <= 0.0f) {
            return;
        }
        if (const engine::GameObject* tile = TileAbove(object)) {
            const engine::Canvas* canvas = engine::CanvasOf(object);
            const engine::RectTransform* face =
                canvas != nullptr ? canvas->gameObject().rectTransform() : nullptr;
            const std::optional<engine::Rect> rect =
                face != nullptr ? engine::ScreenRectOf(*face) : std::nullopt;
            if (rect && tiles.insert(tile).second) {
                nlohmann::ordered_json& entry = AddEntry(layout, *tile, "tile", *rect);
                if (const std::optional<engine::Color> number =
                        engine::Look::ColorNamed(Game::kTileNumberColorName)) {
                    entry["color"] = ColorText(*number);
                }
            }
            return;
        }
        const std::optional<engine::Rect> rect =
            object.rectTransform() != nullptr ? engine::ScreenRectOf(*object.rectTransform()) : std::nullopt;
        if (!rect) {
            return;
        }
        const auto* control = object.GetComponent<engine::Selectable>();
        const auto* text = dynamic_cast<const engine::Text*>(&graphic);
        if (control != nullptr && control->IsActiveAndEnabled()) {
            AddEntry(layout, object, "button", *rect);
        } else if (text != nullptr && !text->text.empty()) {
            nlohmann::ordered_json& entry = AddEntry(layout, object, "text", *rect);
            engine::Color shown = text->ShownColor();
            shown.a *= alpha;
            entry["color"] = ColorText(shown);
            const float unitHeight = object.rectTransform()->rect().height;
            entry["fontPx"] =
                unitHeight > 0.0f
                    ? std::lround(static_cast<float>(text->fontSize) * rect->height / unitHeight)
                    : 0;
        } else if (dynamic_cast<const engine::Image*>(&graphic) != nullptr) {
            AddEntry(layout, object, "image", *rect);
        }
    });
    return layout;
}

// Seconds, "DNF" for an average with two hinted solves, null for none yet.
nlohmann::ordered_json AverageJson(const Game::Average& average) {
    switch (average.kind) {
    case Game::Average::Kind::None:
        return nullptr;
    case Game::Average::Kind::Dnf:
        return "DNF";
    case Game::Average::Kind::Time:
        return average.milliseconds / 1000.0;
    }
    return nullptr;
}

nlohmann::ordered_json AveragesJson(const Game::Averages& averages) {
    return {{"solves", averages.solves},
            {"ao5", AverageJson(averages.current5)},
            {"bestAo5", AverageJson(averages.best5)},
            {"ao12", AverageJson(averages.current12)},
            {"bestAo12", AverageJson(averages.best12)},
            {"mean", averages.meanMilliseconds ? nlohmann::ordered_json(*averages.meanMilliseconds / 1000.0)
                                               : nlohmann::ordered_json(nullptr)}};
}

nlohmann::ordered_json SolveJson(const Game::Solve& solve, int rank) {
    return {{"n", solve.ordinal},
            {"at", Game::IsoDateTime(solve.finishedAt)},
            {"time", static_cast<double>(solve.milliseconds) / 1000.0},
            {"moves", solve.moves},
            {"tiles", solve.tilesMoved},
            {"tilesPerSecond", solve.TilesPerSecond()},
            {"deal", solve.dealCode},
            {"kind", solve.kind ? nlohmann::ordered_json(std::string(Game::DealKindName(*solve.kind)))
                                : nlohmann::ordered_json(nullptr)},
            {"hinted", solve.hinted},
            {"record", solve.record},
            {"replay", Game::ReplayOf(solve, rank).has_value()}};
}

// Per rank: the solves kept, the newest one, the averages of all of them and of this session's.
nlohmann::ordered_json HistoryJson(const Game::GameManager& manager) {
    const Game::History* history = manager.GetHistory();
    if (history == nullptr) {
        return nullptr;
    }
    nlohmann::ordered_json ranks = nlohmann::ordered_json::object();
    for (int rank = Game::kMinRank; rank <= Game::kMaxRank; ++rank) {
        const Game::Solve* last = Game::LastSolve(*history, rank);
        ranks[std::to_string(rank)] = {
            {"solves", Game::SolvesOf(*history, rank).size()},
            {"last", last != nullptr ? SolveJson(*last, rank) : nlohmann::ordered_json(nullptr)},
            {"averages", AveragesJson(Game::AveragesOf(*history, rank))},
            {"session", AveragesJson(Game::AveragesOf(*history, rank, manager.SessionStart(rank)))}};
    }
    return ranks;
}

// How the board in play was dealt: its code and kind, and the day of a daily deal.
nlohmann::ordered_json DealJson(const Game::Battle* battle) {
    if (battle == nullptr || !battle->CurrentDeal()) {
        return nullptr;
    }
    const Game::Deal& deal = *battle->CurrentDeal();
    nlohmann::ordered_json json = {{"code", Game::DealCode(deal.board)},
                                   {"kind", std::string(Game::DealKindName(deal.kind))}};
    if (deal.day) {
        json["day"] = Game::IsoDate(*deal.day);
    }
    return json;
}

// The replay on screen, if one plays.
const Game::Replay* FindReplay() {
    for (engine::GameObject* root : engine::World::Get().roots()) {
        if (const auto* board = root->GetComponentInChildren<Game::ReplayBoard>()) {
            return board->Playing();
        }
    }
    return nullptr;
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
    state["theme"] = engine::Look::Current().name;
    state["rank"] = Game::Battle::rank;
    state["gameTime"] = Game::Battle::gameTime;
    state["pauseUpdate"] = Game::Battle::pauseUpdate;
    const Game::Battle* battle = FindBattle();
    const Game::Replay* replay = battle == nullptr ? FindReplay() : nullptr;
    state["board"] = battle != nullptr   ? BoardRows(battle->Position())
                     : replay != nullptr ? BoardRows(replay->Position())
                                         : nullptr;
    state["moves"] = battle != nullptr   ? nlohmann::ordered_json(battle->Moves())
                     : replay != nullptr ? nlohmann::ordered_json(replay->MovesMade())
                                         : nullptr;
    state["deal"] = DealJson(battle);
    state["forms"] = OpenFormNames();
    const engine::Selectable* focused = engine::Focus::Current();
    state["focus"] = focused != nullptr ? nlohmann::ordered_json(focused->gameObject().Path()) : nullptr;
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const engine::GameObject* root : engine::World::Get().roots()) {
        CollectTexts(*root, texts);
    }
    state["texts"] = std::move(texts);
    state["clipboard"] = engine::Clipboard::Text();
    state["screen"] = {{"w", engine::Screen::width()}, {"h", engine::Screen::height()}};
    state["layout"] = CaptureLayout();
    Game::GameManager* manager = Game::GameManager::ExistingInstance().Lock();
    const Game::GameData* gd = manager != nullptr ? manager->GD() : nullptr;
    state["GD"] = gd != nullptr ? nlohmann::ordered_json::parse(Game::SerializeGameData(*gd)) : nullptr;
    const Game::Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr;
    state["progress"] =
        progress != nullptr ? nlohmann::ordered_json::parse(Game::SerializeProgress(*progress)) : nullptr;
    state["history"] = manager != nullptr ? HistoryJson(*manager) : nullptr;
    state["errors"] = engine::Log::ErrorCount();
    return state;
}

std::string StateText() {
    return CaptureState().dump(2) + '\n';
}

bool WriteState(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << StateText();
    if (!out.flush()) {
        engine::Log::Error("cannot write the state dump " + file);
        return false;
    }
    return true;
}

} // namespace app
