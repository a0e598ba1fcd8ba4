// The focus ring as drawn: around the focused control, a little outside it, and clearly seen on a
// light and on a dark background (at least 3:1 against what lies behind it).

#include "render_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus.h"
#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>

namespace engine::test {
namespace {

double Luminance(Rgba c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgba a, Rgba b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(FocusRingPicture, BandsLieOutsideTheCornerRadiusAndTheMiddleIsClear) {
    const Rgba ring{26, 63, 168, 255};
    const FocusRingPicture picture = MakeFocusRing(20.0f, FocusRingBands{}, ring, Rgba::White());
    EXPECT_EQ(picture.border, 32);
    ASSERT_EQ(picture.image.width, 65);
    const int middle = picture.border;
    EXPECT_EQ(picture.image.At(middle, middle).a, 0) << "nothing over the control";
    EXPECT_EQ(picture.image.At(middle + 21, middle).a, 0) << "the gap";
    EXPECT_EQ(picture.image.At(middle + 24, middle).a, 255);
    EXPECT_EQ(picture.image.At(middle + 26, middle), ring) << "the ring's band";
    EXPECT_EQ(picture.image.At(middle + 30, middle), Rgba::White()) << "the outer halo";
    EXPECT_EQ(picture.image.At(0, middle).a, 0);
    EXPECT_EQ(MakeFocusRing(-5.0f, FocusRingBands{}, ring, Rgba::White()).border, 12);
}

class FocusRingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(400, 300);
        Input::Install();
        EventSystem::Install();
        Focus::Install();
    }

    // A background, and a button of 160 x 60 in the middle (x 120..280, y 120..180).
    void Screen(Rgba background) {
        Canvas& canvas = MakeCanvas();
        MakeImage(canvas.transform(), "Background", {0, 0, 400, 300},
                  {background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f});
        Image& face = MakeImage(canvas.transform(), "Button", {120, 120, 160, 60}, {0.9f, 0.5f, 0.2f, 1.0f});
        face.gameObject().AddComponent<Button>();
        Frames(1);
    }

    void Tab() {
        Input::QueueKey({.key = Key::Tab, .down = true});
        Frames(1);
        Input::QueueKey({.key = Key::Tab, .down = false});
        Frames(1);
    }

    // The strongest contrast with the background along a line out of the button's middle.
    static double StrongestOutside(const PixelImage& frame, Rgba background, int fromX, int toX, int y) {
        double strongest = 1.0;
        for (int x = fromX; x != toX; x += fromX < toX ? 1 : -1) {
            strongest = std::max(strongest, Contrast(At(frame, x, y), background));
        }
        return strongest;
    }
};

TEST_F(FocusRingTest, TheRingShowsAfterTabOnLightAndDarkBackgroundsAndGoesWithAPress) {
    for (const Rgba background : {Rgba{244, 227, 203, 255}, Rgba{30, 37, 48, 255}, Rgba{26, 63, 168, 255}}) {
        SCOPED_TRACE(testing::Message()
                     << int(background.r) << "," << int(background.g) << "," << int(background.b));
        World::Get().Reset();
        UseScreen(400, 300);
        Input::Install();
        EventSystem::Install();
        Focus::Install();
        Screen(background);
        PixelImage frame = Frame();
        EXPECT_EQ(At(frame, 285, 150), background);

        Tab();
        frame = Frame();
        EXPECT_GE(StrongestOutside(frame, background, 281, 295, 150), 3.0) << "right of the button";
        EXPECT_GE(StrongestOutside(frame, background, 119, 105, 150), 3.0) << "left of it";
        double above = 1.0;
        for (int y = 181; y < 195; ++y) {
            above = std::max(above, Contrast(At(frame, 200, y), background));
        }
        EXPECT_GE(above, 3.0) << "above it";
        EXPECT_EQ(At(frame, 200, 150), ToRgba({0.9f, 0.5f, 0.2f, 1.0f}))
            << "the control itself is not drawn over";
        EXPECT_EQ(At(frame, 295, 150), background) << "the ring stays close";

        Input::QueuePointer(1, PointerPhase::Down, {10, 10});
        Frames(1);
        Input::QueuePointer(1, PointerPhase::Up, {10, 10});
        Frames(1);
        EXPECT_EQ(At(Frame(), 285, 150), background) << "a press hides the ring";
    }
}

} // namespace
} // namespace engine::test
