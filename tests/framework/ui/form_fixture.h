#pragma once
// A headless scene for form tests: the canvas tagged "_UICanvas" over a 720 x 1280 screen (one
// canvas unit is one pixel), input and the event system, and the "toolsassets" bundle loaded
// through the asset bundle manager. The bundle is packed by the content builder from the real
// mask template "_uimaskpanel" and these test forms (uiType as form type / show mode / lucency):
//
//   TestNormalForm     Normal / Normal / Lucency          a button "Button" in the screen's centre
//   TestPopupForm      PopUP / Normal / TransLucency      a small panel in a corner
//   TestHideBelowForm  Normal / ReverseChange / ImPenetrable
//   TestPassForm       Normal / Normal / Pentrate
//   TestAnimatedForm   Normal / Normal / Lucency          out-animations of 0.3 s ("QuickPart") and
//                                                          0.5 s ("SlowPart"); a CloseFormButton
//                                                          "Button" in the centre closes it
//   TestNoOutClipForm  Normal / Normal / Lucency          an InOutAnimation without clips

#include "support/world_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "framework/ui/base_ui_form.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_manager.h"

#include <string>
#include <vector>

namespace forms_test {

class FormTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The canvas of the current scene.
    static engine::GameObject& Canvas();
    // Names of the canvas's children in sibling order.
    static std::vector<std::string> CanvasChildren();

    // One frame each, with the pointer queued first.
    void Tap(engine::Vec2 at);

    static TOOLS::UIManager& ui() { return TOOLS::UIManager::GetInstance(); }
    static engine::Ref<engine::Image> mask() { return TOOLS::UIMaskManager::GetInstance().maskImage(); }
    // Pops a kept form by name; the test fails when there is none.
    static TOOLS::BaseUIForm& Pop(const char* name) {
        TOOLS::BaseUIForm* form = ui().PopForm(name);
        EXPECT_NE(form, nullptr) << name;
        return *form;
    }

    static constexpr engine::Vec2 kScreenCentre{360, 640};
};

} // namespace forms_test
