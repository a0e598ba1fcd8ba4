#include "app/input_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(InputScript, ReadsEveryCommandWithDefaults) {
    const engine::Result<std::vector<ScriptLine>> parse =
        ParseScript("# start\n"
                    "wait-scene CoverScene\n"
                    "click Canvas/CoverForm/Start  # the start button\n"
                    "\r\n"
                    "wait 1.5\r\n"
                    "tap 360 640\n"
                    "drag 10 20 30 40\n"
                    "wait-form pauseform 5\n"
                    "screenshot out.png\n"
                    "quit\n"
                    "keep-running\n"
                    "key Ctrl+Shift+z\n"
                    "key Left Ctrl\n"
                    "wheel -2\n"
                    "wheel 1.5 100 200\n");
    ASSERT_TRUE(parse) << parse.Error();
    const std::vector<ScriptLine>& lines = *parse;
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(std::get<WaitScene>(lines[0].command).name, "CoverScene");
    EXPECT_EQ(std::get<WaitScene>(lines[0].command).limit, 30.0);
    EXPECT_EQ(std::get<Click>(lines[1].command).path, "Canvas/CoverForm/Start");
    EXPECT_EQ(lines[2].number, 5);
    EXPECT_EQ(std::get<WaitSeconds>(lines[2].command).seconds, 1.5);
    EXPECT_EQ(std::get<Tap>(lines[3].command).y, 640.0f);
    EXPECT_EQ(std::get<Drag>(lines[4].command).seconds, 0.2);
    EXPECT_EQ(std::get<WaitForm>(lines[5].command).limit, 5.0);
    EXPECT_EQ(std::get<Screenshot>(lines[6].command).file, "out.png");
    EXPECT_TRUE(std::holds_alternative<Quit>(lines[7].command));
    EXPECT_TRUE(std::holds_alternative<KeepRunning>(lines[8].command));
    EXPECT_EQ(std::get<PressKey>(lines[9].command).keys,
              (std::vector{engine::Key::LeftCtrl, engine::Key::LeftShift, engine::Key::Z}));
    EXPECT_EQ(std::get<PressKey>(lines[10].command).keys, (std::vector{engine::Key::LeftCtrl}));
    EXPECT_EQ(std::get<Wheel>(lines[11].command).dy, -2.0f);
    EXPECT_FALSE(std::get<Wheel>(lines[11].command).x.has_value()) << "the screen's centre";
    EXPECT_EQ(std::get<Wheel>(lines[12].command).y, 200.0f);
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1: bad arguments for 'wait'"},
        {"\njump 1 2\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1: bad arguments for 'tap'"},
        {"tap one two\n", "line 1: bad arguments for 'tap'"},
        {"wait -1\n", "line 1: bad arguments for 'wait'"},
        {"wait inf\n", "line 1: bad arguments for 'wait'"},
        {"wait nan\n", "line 1: bad arguments for 'wait'"},
        {"wait-scene CoverScene inf\n", "line 1: bad arguments for 'wait-scene'"},
        {"wait-form WinForm infinity\n", "line 1: bad arguments for 'wait-form'"},
        {"drag 0 0 10 10 inf\n", "line 1: bad arguments for 'drag'"},
        {"tap inf 5\n", "line 1: bad arguments for 'tap'"},
        {"wait-form x 0\n", "line 1: bad arguments for 'wait-form'"},
        {"quit now\n", "line 1: bad arguments for 'quit'"},
        {"keep-running 5\n", "line 1: bad arguments for 'keep-running'"},
        {"key\n", "line 1: bad arguments for 'key'"},
        {"key Enter\n", "line 1: unknown key 'Enter'"},
        {"key Ctrl+\n", "line 1: unknown key ''"},
        {"key Meta+A\n", "line 1: unknown key 'Meta'"},
        {"wheel up\n", "line 1: bad arguments for 'wheel'"},
        {"wheel 1 2\n", "line 1: bad arguments for 'wheel'"},
    };
    for (const auto& [text, error] : cases) {
        const engine::Result<std::vector<ScriptLine>> parse = ParseScript(text);
        EXPECT_FALSE(parse) << text;
        EXPECT_EQ(parse.Error(), error) << text;
    }
}

} // namespace
} // namespace app
