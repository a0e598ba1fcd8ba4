// Buttons that close and open forms.

#include "form_fixture.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_boundle_manager.h"
#include "framework/ui/button_shortcut.h"
#include "framework/ui/close_form_button.h"
#include "framework/ui/pop_form_button.h"
#include "framework/ui/ui_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace forms_test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using ::testing::ElementsAre;
using TOOLS::BaseUIForm;
using TOOLS::UIManager;

// These tests call Click on the button directly, so neither the pointer nor a mask decides whether
// the click arrives.
class FormButtonTest : public FormTest {
protected:
    // A button on the canvas carrying the component T.
    template <class T> static std::pair<engine::Button*, T*> ButtonWith() {
        // The object goes straight onto the canvas, outside any form, so closing a form does not
        // take the button with it. T is added last, once the image and the button exist.
        GameObject& object = GameObject::Create("FormButton", GameObject::Kind::Rect);
        object.transform().SetParent(&Canvas().transform());
        object.AddComponent<engine::Image>();
        engine::Button& button = object.AddComponent<engine::Button>();
        return {&button, &object.AddComponent<T>()};
    }
};

TEST_F(FormButtonTest, CloseButtonClosesItsFormWhichStaysListedUntilDestroyed) {
    BaseUIForm& form = *UIManager::GetInstance().PopForm("TestAnimatedForm");
    const Ref<BaseUIForm> handle(form);
    auto [button, closer] = ButtonWith<TOOLS::CloseFormButton>();
    closer->form = form;
    Frames(1);
    button->Click();
    // The button closes the form the way Close does: it remains in the list while its
    // out-animation runs. UIManager's CloseForm, by contrast, takes the form off the list at once.
    EXPECT_THAT(UIManager::GetInstance().Forms(), ElementsAre(&form));
    // 30 frames are 0.5 s, the length of the slower out-animation.
    Frames(30);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(UIManager::GetInstance().Forms().empty());
}

TEST_F(FormButtonTest, CloseButtonWithoutALiveFormOnlyWarns) {
    auto [button, closer] = ButtonWith<TOOLS::CloseFormButton>();
    engine::LogCapture capture;
    // The first click finds a form that was never set, the second one a form that was set and then
    // destroyed. Both have to end in the same single warning.
    button->Click();
    BaseUIForm& form = *UIManager::GetInstance().PopForm("TestNormalForm");
    closer->form = form;
    // This form has no out-animation, so it is already destroyed when the button is clicked again.
    form.Close();
    button->Click();
    EXPECT_THAT(capture.Lines(), ElementsAre(engine::LogLine{LogLevel::Warning, "Form is null"},
                                             engine::LogLine{LogLevel::Warning, "Form is null"}));
}

TEST_F(FormButtonTest, EachClickOfAPopButtonOpensANewCopy) {
    auto [button, popper] = ButtonWith<TOOLS::PopFormButton>();
    // The button holds a template and not a form name, so the asset is loaded here by its
    // lower-case name.
    popper->formPrefab =
        TOOLS::AssetBoundleManager::GetInstance().LoadAsset<engine::Template>("testpopupform");
    ASSERT_NE(popper->formPrefab, nullptr);
    button->Click();
    button->Click();
    const std::vector<BaseUIForm*> forms = UIManager::GetInstance().Forms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_NE(forms[0], forms[1]);
    // The single mask has moved up with the second click: it lies directly behind the newest copy
    // and in front of the first one. The button was on the canvas before and stays at the back.
    EXPECT_THAT(CanvasChildren(), ElementsAre("FormButton", "TestPopupForm(Clone)", "_uimaskpanel(Clone)",
                                              "TestPopupForm(Clone)"));
    EXPECT_TRUE(UIManager::GetInstance().HasPopForm());
}

TEST_F(FormButtonTest, AShortcutPressesItsButtonOnlyWhileATapCouldReachIt) {
    auto [button, shortcut] = ButtonWith<TOOLS::ButtonShortcut>();
    shortcut->keys = {"Escape", "Return"};
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    const auto press = [this](engine::Key key) {
        engine::Input::QueueKey({.key = key, .down = true});
        engine::Input::QueueKey({.key = key, .down = false});
        Frames(2);
    };
    Frames(1);
    press(engine::Key::Escape);
    press(engine::Key::Return);
    press(engine::Key::Space);
    EXPECT_EQ(clicks, 2) << "each of its keys, once a press";

    BaseUIForm& form = Pop("TestPopupForm");
    press(engine::Key::Escape);
    EXPECT_EQ(clicks, 2) << "the popup's modal mask lies over the button";
    form.Close();
    Frames(1);
    button->interactable = false;
    press(engine::Key::Escape);
    EXPECT_EQ(clicks, 2) << "not while it cannot be used";
}

TEST_F(FormButtonTest, AShortcutOnAButtonThatAppearsWithTheKeyWaitsForTheNextPress) {
    auto [opener, first] = ButtonWith<TOOLS::ButtonShortcut>();
    first->keys = {"Escape"};
    int secondClicks = 0;
    opener->onClick.AddListener([&secondClicks] {
        auto [button, second] = ButtonWith<TOOLS::ButtonShortcut>();
        button->gameObject().rectTransform()->SetAnchoredPosition({0, 300});
        second->keys = {"Escape"};
        button->onClick.AddListener([&secondClicks] { ++secondClicks; });
    });
    Frames(1);
    engine::Input::QueueKey({.key = engine::Key::Escape, .down = true});
    Frames(3);
    EXPECT_EQ(secondClicks, 0) << "one press never presses two buttons";
}

TEST_F(FormButtonTest, AShortcutNamesAnUnknownKeyWithAWarning) {
    auto [button, shortcut] = ButtonWith<TOOLS::ButtonShortcut>();
    shortcut->keys = {"Enter"};
    engine::LogCapture capture;
    Frames(1);
    EXPECT_THAT(capture.Lines(),
                ElementsAre(engine::LogLine{LogLevel::Warning,
                                            "ButtonShortcut on \"FormButton\": no key named \"Enter\""}));
}

} // namespace
} // namespace forms_test
