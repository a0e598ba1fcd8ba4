// Forms on their own: stretching, closing after the longest out-animation behind their own mask,
// the close action, and the modal mask's look, place and failures.

#include "form_fixture.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/core/node_helper.h"
#include "framework/ui/in_out_animation.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_manager.h"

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
using TOOLS::UIMaskManager;

class BaseUIFormTest : public FormTest {
protected:
    // T cannot be deduced and has to be named by the caller. A child that is not found is reported
    // under its name.
    template <class T> static T& Part(const BaseUIForm& form, const char* name) {
        T* found = TOOLS::NodeHelper::GetTheChildNodeComponentScript<T>(form.gameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(BaseUIFormTest, FormCoversTheCanvasFromItsFirstFrame) {
    BaseUIForm& form = Pop("TestNormalForm");
    Frames(1);
    // The template places the form at (40, 50, 7) with a size of 300 x 200, so these values can
    // only come from the form stretching itself. Anchors at opposite corners with a zero size
    // delta make the rectangle equal to the 720 x 1280 canvas.
    const engine::RectTransform& rect = *form.rectTransform();
    EXPECT_EQ(rect.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (engine::Vec2{1, 1}));
    EXPECT_EQ(rect.sizeDelta, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchoredPosition3D, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(rect.rect().width, 720);
    EXPECT_EQ(rect.rect().height, 1280);
}

TEST_F(BaseUIFormTest, FormWithoutAnimationsIsDestroyedWithinCloseAndMakesNoMask) {
    BaseUIForm& form = Pop("TestNormalForm");
    // The handle turns false when the form is destroyed. No frame runs before it is checked, so
    // the destruction has to happen inside Close.
    const Ref<BaseUIForm> handle(form);
    form.Close();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(form.ownMask());
    // The last form has gone: the modal mask is hidden.
    EXPECT_FALSE(mask()->gameObject().activeSelf());
    EXPECT_TRUE(ui().Forms().empty());
}

TEST_F(BaseUIFormTest, FormIsDestroyedAfterItsLongestOutAnimationWithItsOwnMaskShown) {
    BaseUIForm& form = Pop("TestAnimatedForm");
    const Ref<BaseUIForm> handle(form);
    std::vector<std::string> events;
    for (const char* part : {"QuickPart", "SlowPart"}) {
        // part is captured by value because the loop variable changes, while events is shared so
        // that the order of both animations is recorded.
        Part<TOOLS::InOutAnimation>(form, part).outEvent.AddListener([&events, part] {
            events.push_back(part);
        });
    }
    Frames(1);

    form.Close();
    // The mask has to exist as soon as Close returns, before another frame can deliver a touch to
    // the closing form.
    ASSERT_TRUE(form.ownMask());
    const GameObject& ownMask = *form.ownMask();
    EXPECT_TRUE(ownMask.activeSelf());
    EXPECT_EQ(ownMask.transform().parent(), &form.transform());
    // Being the last child puts the mask above all other parts of the form, and being a raycast
    // target makes it take the touches meant for them.
    EXPECT_EQ(&form.transform().GetChild(form.transform().childCount() - 1), &ownMask.transform());
    EXPECT_EQ(ownMask.GetComponent<engine::Image>()->raycastTarget, true);

    // At 60 frames a second 18 frames end the quick animation. After 29 frames, or 0.483 s, the
    // slow one is still running and has to keep the form alive; the 30th frame reaches 0.5 s,
    // where its event fires and the form goes.
    Frames(18); // 0.3 s
    EXPECT_THAT(events, ElementsAre("QuickPart"));
    Frames(11); // 0.483 s
    EXPECT_TRUE(handle);
    Frames(1); // 0.5 s
    EXPECT_FALSE(handle);
    EXPECT_THAT(events, ElementsAre("QuickPart", "SlowPart"));
}

// The form has an InOutAnimation without clips, so it still takes the delayed path and gets its
// own mask. One frame of 0.0167 s is short of 0.02 s, and the second brings the total to 0.033 s.
// A form with no InOutAnimation at all goes within Close.
TEST_F(BaseUIFormTest, EmptyOutClipStillDelaysDestructionByTwoHundredthsOfASecond) {
    BaseUIForm& form = Pop("TestNoOutClipForm");
    const Ref<BaseUIForm> handle(form);
    Frames(1);
    form.Close();
    EXPECT_TRUE(form.ownMask());
    Frames(1); // 0.017 s
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(BaseUIFormTest, OnlyTheLastCloseActionRunsOnceWhileTheFormIsStillListed) {
    BaseUIForm& form = Pop("TestNormalForm");
    std::vector<std::string> runs;
    form.RegisterCloseAction([&runs] { runs.push_back("first"); });
    // A second registration replaces the first instead of adding to it. The action notes whether
    // the manager still lists the form, which fixes the order: the action first, removal from the
    // list afterwards.
    form.RegisterCloseAction([&runs, &form] {
        runs.push_back(UIManager::GetInstance().Contains(form) ? "second, listed" : "second, unlisted");
    });
    form.Close();
    // A repeated Close must not run the action again.
    form.Close();
    Frames(1);
    EXPECT_THAT(runs, ElementsAre("second, listed"));
}

TEST_F(BaseUIFormTest, TransLucentPopupPutsATintedMaskBetweenItAndTheFormBelow) {
    Pop("TestNormalForm");
    Pop("TestPopupForm");
    ASSERT_TRUE(mask());
    EXPECT_TRUE(mask()->gameObject().activeSelf());
    // The colours are given in steps of 255: 220 / 255 is 0.8627451 and an alpha of 50 / 255 is
    // 0.19607843. The literal checks below pin the same values without going through the division.
    const engine::Color expected{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f};
    EXPECT_EQ(mask()->color, expected);
    EXPECT_FLOAT_EQ(mask()->color.r, 0.8627451f);
    EXPECT_FLOAT_EQ(mask()->color.a, 0.19607843f);
    EXPECT_THAT(CanvasChildren(),
                ElementsAre("TestNormalForm(Clone)", "_uimaskpanel(Clone)", "TestPopupForm(Clone)"));

    // There is one shared mask, and it takes the colour of the form opened last, here a darker and
    // far more opaque one.
    Pop("TestHideBelowForm");
    EXPECT_EQ(mask()->color, (engine::Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f}));
}

TEST_F(BaseUIFormTest, MaskBlocksTheFormBelowUntilTheTopFormHasGone) {
    BaseUIForm& below = Pop("TestNormalForm");
    int clicks = 0;
    Part<engine::Button>(below, "Button").onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, 1);

    // The popup has just a 50 x 50 panel in a corner and nothing to hit in the centre, so it is
    // the mask that stops this tap.
    BaseUIForm& popup = Pop("TestPopupForm");
    Frames(1);
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, 1);

    // The popup has no out-animation and goes within Close. The mask then belongs behind the
    // remaining form, whose button can be reached again.
    popup.Close();
    Frames(1);
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(BaseUIFormTest, ClosingFormsOwnMaskTakesTheTouchesOnItsButtons) {
    BaseUIForm& form = Pop("TestAnimatedForm");
    int closes = 0;
    form.RegisterCloseAction([&closes] { ++closes; });
    int clicks = 0;
    Part<engine::Button>(form, "Button").onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    // The button also carries a CloseFormButton for this form, so the first tap counts as a click
    // and starts the closing. The form stays visible for 0.5 s, and the second tap falls into that
    // time.
    Tap(kScreenCentre); // the form's close button
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(form.ownMask());
    Tap(kScreenCentre);
    EXPECT_EQ(clicks, 1);
    Frames(30);
    EXPECT_EQ(closes, 1);
}

TEST_F(BaseUIFormTest, MaskWaitsOutsideTheCanvasUntilOneIsTagged) {
    GameObject& canvas = Canvas();
    // Without the tag no canvas can be found. The mask is still made and coloured, but it has no
    // parent and an error is logged.
    canvas.SetTag("Untagged");
    GameObject& form = GameObject::Create("Bare", GameObject::Kind::Rect);
    engine::LogCapture capture;
    UIMaskManager::GetInstance().SetMaskWindow(form, TOOLS::UIFormLucencyType::ImPenetrable);
    EXPECT_THAT(capture.Texts(LogLevel::Error), ElementsAre("未找到标签为_UICanvas的UI画布!"));
    ASSERT_TRUE(mask());
    EXPECT_EQ(mask()->transform().parent(), nullptr);
    EXPECT_EQ(mask()->color.a, 200 / 255.0f);

    // The next call finds the canvas and moves the existing mask under it, directly behind the
    // form.
    canvas.SetTag("_UICanvas");
    form.transform().SetParent(&canvas.transform());
    UIMaskManager::GetInstance().SetMaskWindow(form, TOOLS::UIFormLucencyType::Lucency);
    EXPECT_THAT(CanvasChildren(), ElementsAre("_uimaskpanel(Clone)", "Bare"));
}

TEST_F(BaseUIFormTest, MaskColoursFollowTheLucencyTable) {
    using TOOLS::UIFormLucencyType;
    // Lucency and Pentrate are both fully transparent and differ only in the colour channels. A
    // value outside the enumeration yields no colour instead of a default.
    EXPECT_EQ(UIMaskManager::MaskColor(UIFormLucencyType::Lucency), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(UIMaskManager::MaskColor(UIFormLucencyType::Pentrate), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(UIMaskManager::MaskColor(static_cast<UIFormLucencyType>(7)), std::nullopt);

    // An unknown type only moves the mask behind the form.
    GameObject& form = GameObject::Create("Bare", GameObject::Kind::Rect);
    form.transform().SetParent(&Canvas().transform());
    UIMaskManager::GetInstance().SetMaskWindow(form, UIFormLucencyType::TransLucency);
    UIMaskManager::GetInstance().CancelMaskWindow();
    // Other is added last and so starts in front of Bare. The call below therefore has to bring
    // Bare to the front as well as put the mask behind it. The mask stays hidden and keeps the 220
    // / 255 tint from the earlier call, as there is no colour to apply.
    GameObject& other = GameObject::Create("Other", GameObject::Kind::Rect);
    other.transform().SetParent(&Canvas().transform());
    UIMaskManager::GetInstance().SetMaskWindow(form, static_cast<UIFormLucencyType>(7));
    EXPECT_THAT(CanvasChildren(), ElementsAre("Other", "_uimaskpanel(Clone)", "Bare"));
    EXPECT_FALSE(mask()->gameObject().activeSelf());
    EXPECT_EQ(mask()->color.r, 220 / 255.0f);
}

} // namespace
} // namespace forms_test
