// The full-screen ad in whole runs of the game: it covers the screen for the keys as it does for the
// pointer. The scene under it still changes when the win form says, but takes no key until the ad
// has closed; Escape and Enter close it as its close button does.

#include "game_run_fixture.h"

namespace app::test {
namespace {

// Three games dealt solved, each won with a slide out and back and left with Enter on the win form:
// the third press shows the interstitial and the next game's scene comes up under it 0.3 s later.
// Headless ads close by themselves 1 s after they open; every script here is done before that.
std::string ThreeWinsAndTheAd() {
    std::string script = "wait-scene CoverScene\nkey Return\nwait-scene BattleScene\n";
    for (int game = 0; game < 3; ++game) {
        script += "key Space\nwait 0.2\nkey Down\nwait 0.2\nkey Up\nwait-form WinForm\nwait 0.6\nkey Return\n"
                  "wait 0.4\n";
    }
    return script;
}

TEST_F(GameRun, KeysDoNotReachTheGameUnderTheInterstitialAndEscapeOrEnterCloseIt) {
    const fs::path assets = CopyAssetsWithSolvedDeals(folder);
    const std::string run = "--verbose --assets " + assets.string() + " ";
    const std::string underTheAd = ThreeWinsAndTheAd() + "key Space\nwait 0.05\nkey Down\nwait 0.05\n";

    ASSERT_EQ(Run(run + ScriptArgument(folder, "covered.txt", underTheAd)), 0) << Log();
    nlohmann::json state = State();
    EXPECT_NE(Log().find("InterstitialAd alias=passlevel opened"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("InterstitialAd alias=passlevel closed"), std::string::npos) << "still shown";
    EXPECT_EQ(state["scene"], "BattleScene");
    EXPECT_EQ(state["forms"], nlohmann::json::array()) << "the next game's scene came up under the ad";
    EXPECT_EQ(state["pauseUpdate"], true) << "Space did not press Start under the ad";
    EXPECT_EQ(state["moves"], 0);
    EXPECT_EQ(state["gameTime"], 0.0);
    EXPECT_EQ(state["errors"], 0) << Log();

    for (const char* key : {"Escape", "Return"}) {
        SCOPED_TRACE(key);
        const std::string closed = underTheAd + "key " + key + "\nwait 0.05\nkey Space\nwait 0.05\n";
        ASSERT_EQ(Run(run + ScriptArgument(folder, "closed.txt", closed)), 0) << Log();
        state = State();
        EXPECT_NE(Log().find("InterstitialAd alias=passlevel closed"), std::string::npos) << Log();
        EXPECT_EQ(state["forms"], nlohmann::json::array()) << "the key did not reach the game: no pause form";
        EXPECT_EQ(state["pauseUpdate"], false) << "once the ad has closed, Space presses Start";
        EXPECT_EQ(state["moves"], 0);
        EXPECT_EQ(state["errors"], 0) << Log();
    }
}

} // namespace
} // namespace app::test
