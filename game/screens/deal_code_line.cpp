#include "game/screens/deal_code_line.h"

#include "engine/core/world.h"
#include "engine/input/clipboard.h"
#include "engine/ui/text.h"
#include "game/play/battle.h"
#include "game/rules/deal_code.h"
#include "platform/localization/localization.h"

namespace Game {

namespace {

const Battle* FindBattle() {
    for (engine::GameObject* root : engine::World::Get().roots()) {
        if (const auto* battle = root->GetComponentInChildren<Battle>()) {
            return battle;
        }
    }
    return nullptr;
}

} // namespace

std::string DealCodeShown(std::string_view code) {
    constexpr std::size_t kOneLine = 20;
    constexpr std::size_t kGroup = 5;
    constexpr std::size_t kGroupsALine = 3;
    if (code.size() <= kOneLine) {
        return std::string(code);
    }
    std::string shown;
    for (std::size_t at = 0; at < code.size(); at += kGroup) {
        if (at != 0) {
            shown += at % (kGroup * kGroupsALine) == 0 ? '\n' : ' ';
        }
        shown += code.substr(at, kGroup);
    }
    return shown;
}

void DealCodeLine::Reflect(engine::TypeBuilder<DealCodeLine>& t) {
    t.Field("code", &DealCodeLine::code)
        .Field("copyLabel", &DealCodeLine::copyLabel)
        .Field("rows", &DealCodeLine::rows)
        .Method("Copy", &DealCodeLine::Copy);
}

void DealCodeLine::Start() {
    const Battle* battle = FindBattle();
    code_ =
        battle != nullptr && battle->CurrentDeal() ? DealCode(battle->CurrentDeal()->board) : std::string();
    if (engine::Text* text = code.Lock()) {
        text->text = DealCodeShown(code_);
    }
    for (engine::Ref<engine::GameObject>& row : rows) {
        if (row) {
            row->SetActive(!code_.empty());
        }
    }
}

void DealCodeLine::Copy() {
    if (code_.empty()) {
        return;
    }
    engine::Clipboard::SetText(code_);
    if (engine::Text* label = copyLabel.Lock()) {
        label->text = platform::localization::Localization::Translate("deal.copied");
    }
}

} // namespace Game
