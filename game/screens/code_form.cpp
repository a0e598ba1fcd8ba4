#include "game/screens/code_form.h"

#include "engine/ui/focus.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/battle.h"
#include "game/rules/deal_code.h"
#include "game/screens/stats_text.h"
#include "game/state/deal_choice.h"
#include "game/state/game_manager.h"
#include "platform/localization/localization.h"

namespace Game {

std::string DealCodeProblemText(const DealCodeParse& parse) {
    using platform::localization::Localization;
    switch (parse.error) {
    case DealCodeError::None:
        return {};
    case DealCodeError::Empty:
        return Localization::Translate("code.error_empty");
    case DealCodeError::WrongRankDigit:
        return Localization::Translate("code.error_rank");
    case DealCodeError::BadCharacter:
        return FillIn(Localization::Translate("code.error_character"), {{"character", parse.character}});
    case DealCodeError::WrongLength:
        return FillIn(Localization::Translate("code.error_length"),
                      {{"rank", std::to_string(parse.rank)},
                       {"expected", std::to_string(DealCodeLength(parse.rank))},
                       {"length", std::to_string(parse.length)}});
    case DealCodeError::BadCheck:
        return Localization::Translate("code.error_check");
    case DealCodeError::IndexOutOfRange:
        return Localization::Translate("code.error_range");
    case DealCodeError::Unsolvable:
        return Localization::Translate("code.error_unsolvable");
    }
    return {};
}

void CodeForm::Reflect(engine::TypeBuilder<CodeForm>& t) {
    t.Field("field", &CodeForm::field)
        .Field("problem", &CodeForm::problem)
        .Method("Play", &CodeForm::Play)
        .Method("ClearProblem", &CodeForm::ClearProblem);
}

void CodeForm::Start() {
    BaseUIForm::Start();
    engine::Focus::Set(field.Lock());
}

void CodeForm::ClearProblem() {
    if (engine::Text* line = problem.Lock()) {
        line->text.clear();
    }
}

void CodeForm::Play() {
    const engine::InputField* typed = field.Lock();
    const DealCodeParse parse = ParseDealCode(typed != nullptr ? typed->text() : std::string());
    if (!parse.board) {
        if (engine::Text* line = problem.Lock()) {
            line->text = DealCodeProblemText(parse);
        }
        return;
    }
    const int rank = parse.board->Rank();
    DealChoice::ChooseCode(*parse.board);
    Battle::rank = rank;
    GameManager& manager = GameManager::GetInstance();
    if (GameData* gd = manager.GD()) {
        gd->Rank = rank;
        manager.Save();
    }
    TOOLS::UIManager::GetInstance().LoadScene("BattleScene");
}

} // namespace Game
