#include "interaction_fixture.h"

#include "engine/input/clipboard.h"
#include "engine/ui/button.h"
#include "engine/ui/focus.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
namespace {

// A field in the middle of the screen with its text, placeholder and caret, and a button under it.
class InputFieldTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Focus::Install();
        GameObject& object = Element("Field", {360, 700}, {400, 80});
        shown = &Element("Text", {360, 700}, {380, 60}, &object, false).AddComponent<Text>();
        placeholder = &Element("Placeholder", {360, 700}, {380, 60}, &object, false);
        caret = &Element("Caret", {360, 700}, {380, 60}, &object, false);
        field = &object.AddComponent<InputField>();
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->caret = caret;
        field->onValueChanged.AddListener([this] { ++changes; });
        field->onSubmit.AddListener([this] { ++submits; });
        Button& button = Element("Button", {360, 400}, {200, 80}).AddComponent<Button>();
        button.onClick.AddListener([this] { ++clicks; });
        Frames(1);
        Clipboard::Install({});
    }

    // Presses and releases the keys over two frames, typing `text` with the press.
    void Type(std::initializer_list<engine::Key> keys, const std::string& text = "") {
        for (const engine::Key key : keys) {
            Input::QueueKey({.key = key, .down = true});
        }
        Input::QueueText(text);
        Frames(1);
        for (const engine::Key key : keys) {
            Input::QueueKey({.key = key, .down = false});
        }
        Frames(1);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    GameObject* placeholder = nullptr;
    GameObject* caret = nullptr;
    int changes = 0;
    int submits = 0;
    int clicks = 0;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileItHasTheFocus) {
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_FALSE(caret->activeSelf());
    Type({Key::A}, "a");
    EXPECT_EQ(field->text(), "") << "no focus yet";
    Tap({360, 700});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(caret->activeSelf());
    Type({Key::Digit3}, "3");
    Type({Key::LeftShift, Key::D}, "D");
    Input::QueueText("x\x01\t\xE2\x80\x94\xFF"); // a control character, a tab, a dash, a bad byte
    Frames(1);
    EXPECT_EQ(field->text(), "3Dx\xE2\x80\x94");
    EXPECT_EQ(shown->text, "3Dx\xE2\x80\x94");
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_EQ(changes, 3);
    Type({Key::Backspace});
    EXPECT_EQ(field->text(), "3Dx") << "the whole of the last character";
    Type({Key::Backspace});
    Type({Key::Backspace});
    Type({Key::Backspace});
    Type({Key::Backspace});
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_EQ(changes, 7) << "Backspace on nothing changes nothing";
}

TEST_F(InputFieldTest, CtrlVPastesTheClipboardsFirstLineWithinTheLimit) {
    field->characterLimit = 6;
    Tap({360, 700});
    Clipboard::SetText("31d4s8-extra\nsecond line");
    Type({Key::LeftCtrl, Key::V});
    EXPECT_EQ(field->text(), "31d4s8");
    Type({Key::Digit1}, "1");
    EXPECT_EQ(field->text(), "31d4s8") << "at the limit";
    field->SetText("ab\ncd");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, WithTheRingSpaceTypesAndEnterSubmits) {
    Type({Key::Tab});
    ASSERT_EQ(Focus::Current(), field);
    ASSERT_TRUE(Focus::RingShown());
    Type({Key::Space}, " ");
    EXPECT_EQ(field->text(), " ");
    EXPECT_EQ(submits, 0);
    Type({Key::Return});
    EXPECT_EQ(submits, 1);
    Type({Key::Tab});
    Type({Key::Space}, " ");
    EXPECT_EQ(clicks, 1) << "Space presses a button as before";
    EXPECT_EQ(field->text(), " ");
    EXPECT_FALSE(caret->activeSelf());
}

TEST(Clipboard, TheStandInKeepsTheTextUntilABackendGivesItsOwn) {
    Clipboard::Install({});
    Clipboard::SetText("6ABC");
    EXPECT_EQ(Clipboard::Text(), "6ABC");
    std::string system;
    Clipboard::Install(
        {.set = [&](const std::string& text) { system = text; }, .get = [&] { return system; }});
    Clipboard::SetText("4XYZ");
    EXPECT_EQ(system, "4XYZ");
    EXPECT_EQ(Clipboard::Text(), "4XYZ");
    Clipboard::Install({});
    EXPECT_EQ(Clipboard::Text(), "6ABC");
}

} // namespace
} // namespace engine
