#include "fuzz/require.h"
#include "game/rules/deal_code.h"
#include "game/rules/solver.h"

#include <string_view>

namespace fuzz {

// A code read names a solvable position, whose own code names it again; a refusal always says why.
void DealCode(Bytes bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const Game::DealCodeParse parse = Game::ParseDealCode(text);
    if (!parse.board) {
        Require(parse.error != Game::DealCodeError::None, "no position and no reason");
        Require(!Game::DealCodeErrorText(parse).empty(), "a refusal without a text");
        return;
    }
    Require(parse.error == Game::DealCodeError::None, "a position and a reason");
    Require(Game::IsSolvable(*parse.board), "an unsolvable position read");
    const std::string code = Game::DealCode(*parse.board);
    Require(Game::IsWellFormedDealCode(code, parse.board->Rank()), "the game's own code is not well formed");
    Require(Game::ParseDealCode(code).board == parse.board, "the position's code names another one: " + code);
}

} // namespace fuzz
