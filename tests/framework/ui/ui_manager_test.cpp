// The form list: popups, hiding the form below, the mask following the top form, closing, names
// and scene loads.

#include "form_fixture.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "framework/core/node_helper.h"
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

using UIManagerTest = FormTest;

// The answer covers the whole list and not just the top form, so the popup still counts with a
// normal form above it. Closing it through the manager takes effect at once, without a frame in
// between.
TEST_F(UIManagerTest, AnyRegisteredPopupCountsEvenUnderANormalForm) {
    EXPECT_FALSE(ui().HasPopForm());
    Pop("TestNormalForm");
    EXPECT_FALSE(ui().HasPopForm());
    BaseUIForm& popup = Pop("TestPopupForm");
    EXPECT_TRUE(ui().HasPopForm());
    Pop("TestNormalForm");
    EXPECT_TRUE(ui().HasPopForm());

    ui().CloseForm(popup);
    EXPECT_FALSE(ui().HasPopForm());
}

TEST_F(UIManagerTest, ReverseChangeFormHidesTheFormBelowUntilItIsDestroyed) {
    BaseUIForm& below = Pop("TestNormalForm");
    BaseUIForm& hiding = Pop("TestHideBelowForm");
    // The hidden form is only switched off: it keeps its place in the list and on the canvas,
    // which is what allows it to come back.
    EXPECT_FALSE(below.gameObject().activeSelf());
    EXPECT_THAT(ui().Forms(), ElementsAre(&below, &hiding));
    EXPECT_THAT(CanvasChildren(),
                ElementsAre("TestNormalForm(Clone)", "_uimaskpanel(Clone)", "TestHideBelowForm(Clone)"));

    ui().CloseForm(hiding);
    Frames(1);
    EXPECT_TRUE(below.gameObject().activeSelf());
    EXPECT_THAT(ui().Forms(), ElementsAre(&below));
    // The mask follows the form that is on top again.
    EXPECT_THAT(CanvasChildren(), ElementsAre("_uimaskpanel(Clone)", "TestNormalForm(Clone)"));
    // The lowest form uses Lucency, so its mask is active but fully transparent.
    EXPECT_EQ(mask()->color, (engine::Color{1, 1, 1, 0}));
    EXPECT_TRUE(mask()->gameObject().activeSelf());
}

TEST_F(UIManagerTest, RestoredReverseChangeFormStaysShownAndKeepsTheFormBelowItHidden) {
    BaseUIForm& bottom = Pop("TestNormalForm");
    BaseUIForm& middle = Pop("TestHideBelowForm");
    BaseUIForm& top = Pop("TestHideBelowForm");
    EXPECT_FALSE(middle.gameObject().activeSelf());

    // These forms have no out-animation, so each is destroyed within the call and the form below
    // is restored without running a frame. The middle form comes back and goes on hiding the
    // bottom one; showing every remaining form would be wrong here.
    ui().CloseForm(top);
    EXPECT_TRUE(middle.gameObject().activeSelf());
    EXPECT_FALSE(bottom.gameObject().activeSelf());

    ui().CloseForm(middle);
    EXPECT_TRUE(bottom.gameObject().activeSelf());
    EXPECT_THAT(ui().Forms(), ElementsAre(&bottom));
}

TEST_F(UIManagerTest, ResetMaskHidesTheMaskForALonePentrateFormOnly) {
    BaseUIForm& pass = Pop("TestPassForm");
    ASSERT_TRUE(mask());
    EXPECT_EQ(mask()->color, (engine::Color{0, 0, 0, 0}));
    // With one form in the list there is nothing below to protect, so the mask is switched off
    // altogether.
    ui().ResetMask();
    EXPECT_FALSE(mask()->gameObject().activeSelf());
    ui().CloseForm(pass);
    Frames(1);

    Pop("TestPopupForm");
    // The mask stays behind the popup instead of moving up between the two forms.
    BaseUIForm& passOnTop = Pop("TestPassForm");
    ui().ResetMask();
    // On top of another form the mask is cleared, left active and left in its place.
    EXPECT_TRUE(mask()->gameObject().activeSelf());
    EXPECT_EQ(mask()->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_THAT(CanvasChildren(),
                ElementsAre("_uimaskpanel(Clone)", "TestPopupForm(Clone)", "TestPassForm(Clone)"));
    EXPECT_EQ(&Canvas().transform().GetChild(2), &passOnTop.transform());
}

TEST_F(UIManagerTest, ClosingTwiceClosesOnce) {
    BaseUIForm& form = Pop("TestAnimatedForm");
    const Ref<BaseUIForm> handle(form);
    int closed = 0;
    form.RegisterCloseAction([&closed] { ++closed; });
    Frames(1);
    engine::Animator* slow =
        TOOLS::NodeHelper::GetTheChildNodeComponentScript<engine::Animator>(form.gameObject(), "SlowPart");
    ASSERT_NE(slow, nullptr);

    // The manager drops the form from its list at once, although the form lives on until its
    // out-animation has ended. The later calls, by reference and by name, therefore find nothing
    // to close.
    ui().CloseForm(form);
    EXPECT_TRUE(ui().Forms().empty());
    Frames(6);
    ui().CloseForm(form);
    ui().CloseForm("TestAnimatedForm(Clone)");
    // Seven frames have passed since the close, about 0.117 s of the 0.5 s clip or 0.23 of its
    // length. Had a second close restarted the clip, only one frame would have been played, about
    // 0.03, so the limit of 0.15 separates the two cases.
    Frames(1);
    // A second close would have started the out-animation again.
    EXPECT_GT(slow->GetCurrentAnimatorStateInfo().normalizedTime, 0.15f);
    // With the seven frames before, this goes past the 30 frames of the longest animation.
    Frames(30);
    EXPECT_FALSE(handle);
    EXPECT_EQ(closed, 1);
}

TEST_F(UIManagerTest, CloseByNameTakesTheFirstFormOfExactlyThatName) {
    BaseUIForm& first = Pop("TestNormalForm");
    BaseUIForm& second = Pop("TestNormalForm");
    // Closing compares the name of the copy exactly, with its case and its (Clone) ending. Opening
    // a form, in contrast, ignores case.
    ui().CloseForm("testnormalform(clone)");
    ui().CloseForm("TestNormalForm");
    EXPECT_THAT(ui().Forms(), ElementsAre(&first, &second));

    // Both copies bear this name; the one opened first is taken and the other stays.
    ui().CloseForm("TestNormalForm(Clone)");
    EXPECT_THAT(ui().Forms(), ElementsAre(&second));
}

TEST_F(UIManagerTest, UnregisteredFormIsNotClosed) {
    GameObject& object = GameObject::Create("Loose", GameObject::Kind::Rect);
    // The object is inactive before the component is added, so the form is not in the manager's
    // list when it is passed to CloseForm.
    object.SetActive(false);
    BaseUIForm& loose = object.AddComponent<BaseUIForm>();
    ui().CloseForm(loose);
    Frames(1);
    EXPECT_TRUE(loose.IsAlive());
}

TEST_F(UIManagerTest, FormNameIsLookedUpInLowerCase) {
    engine::LogCapture capture;
    // The error shows the lowered name, which is the one that was looked up. Nothing is copied
    // when the lookup fails, so the canvas stays empty.
    EXPECT_EQ(ui().PopForm("No Such FORM"), nullptr);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("The asset named \"no such form\" is not loaded!"));
    EXPECT_TRUE(CanvasChildren().empty());

    BaseUIForm* popup = ui().PopForm("TESTPopupForm");
    ASSERT_NE(popup, nullptr);
    // The copy is named after the template and not after the spelling in the request.
    EXPECT_EQ(popup->gameObject().Name(), "TestPopupForm(Clone)");
    EXPECT_EQ(popup->transform().parent(), &Canvas().transform());
}

TEST_F(UIManagerTest, LoadSceneForgetsFormsAndMaskAndTheNextMaskIsMadeUnderTheNewCanvas) {
    BaseUIForm& left = Pop("TestNormalForm");
    int closed = 0;
    left.RegisterCloseAction([&closed] { ++closed; });
    Pop("TestPopupForm");
    // Watches the old mask object itself. The manager's own reference is already empty right after
    // LoadScene, while the object goes only with the old scene.
    const Ref<GameObject> oldMask(mask()->gameObject());

    // The forms are forgotten, not closed: the list is empty at once and the close action never
    // runs. The scene itself changes in the next frame.
    ui().LoadScene("Next");
    EXPECT_TRUE(ui().Forms().empty());
    EXPECT_FALSE(mask());
    EXPECT_FALSE(ui().HasPopForm());
    Frames(1);
    EXPECT_EQ(engine::World::Get().activeSceneName(), "Next");
    EXPECT_FALSE(oldMask);
    EXPECT_EQ(closed, 0);

    // The mask is made anew, and its canvas is looked up in the new scene instead of being
    // remembered from the old one.
    Pop("TestPopupForm");
    EXPECT_EQ(Canvas().Name(), "NextCanvas");
    ASSERT_TRUE(mask());
    EXPECT_EQ(mask()->transform().parent(), &Canvas().transform());
    EXPECT_THAT(CanvasChildren(), ElementsAre("_uimaskpanel(Clone)", "TestPopupForm(Clone)"));
}

TEST_F(UIManagerTest, PopFailsAfterTheCopyWithoutACanvasOrAFormComponent) {
    Canvas().SetTag("Untagged");
    engine::LogCapture capture;
    // The copy is made before the canvas is looked for, so a null result does not mean that
    // nothing was created.
    EXPECT_EQ(ui().PopForm("TestPopupForm"), nullptr);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("PopForm: no canvas tagged _UICanvas for \"TestPopupForm(Clone)\""));
    // The copy registered itself and stays where it was made; no mask was set.
    ASSERT_EQ(ui().Forms().size(), 1u);
    EXPECT_EQ(ui().Forms().front()->transform().parent(), nullptr);
    EXPECT_FALSE(mask());

    // Removes the first error, so the next check sees only the message of the second failure.
    capture.Clear();
    // The mask template is a loadable asset but not a form, which makes it fit to test a copy
    // without the form component.
    EXPECT_EQ(ui().PopForm("_UIMaskPanel"), nullptr);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("PopForm: \"_uimaskpanel(Clone)\" has no TOOLS.BaseUIForm"));
}

} // namespace
} // namespace forms_test
