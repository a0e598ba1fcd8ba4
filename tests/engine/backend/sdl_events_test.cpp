#include "engine/backend/sdl_events.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
namespace {

// A high-DPI window: 360 × 640 points drawn on 720 × 1280 pixels.
constexpr WindowMetrics kMetrics{.windowSize = {360, 640}, .drawableSize = {720, 1280}};

// The `which` value tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it
// makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // The device is the same for all fingers, so they differ by finger id alone.
    event.tfinger.touchId = 77;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Wheel(float dx, float dy, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseX = dx;
    event.wheel.preciseY = dy;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

class EventTranslation : public ::testing::Test {
protected:
    PlatformEvents Run(std::initializer_list<SDL_Event> sdlEvents) {
        PlatformEvents events;
        for (const SDL_Event& event : sdlEvents) {
            translator.Translate(event, kMetrics, events);
        }
        return events;
    }

    // GoogleTest builds a new fixture for each test, so a pointer left down in one test can't
    // reach the next.
    SdlEventTranslator translator;
};

TEST_F(EventTranslation, LeftMouseButtonIsPointerZeroInDrawablePixels) {
    const PlatformEvents events = Run({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
                                       MouseButton(SDL_MOUSEBUTTONUP, 50, 60)});
    EXPECT_EQ(events.pointers, (std::vector<PointerEvent>{
                                   {.id = 0, .phase = PointerPhase::Down, .position = {20, 40}},
                                   {.id = 0, .phase = PointerPhase::Move, .position = {60, 80}},
                                   {.id = 0, .phase = PointerPhase::Up, .position = {100, 120}},
                               }));
    EXPECT_FALSE(events.quit);
    EXPECT_FALSE(events.resized.has_value());
}

TEST_F(EventTranslation, IgnoresOtherButtonsHoveringAndMouseMadeFromTouches) {
    // The first move comes with no button down, and neither the right button nor the touch-made
    // press starts a pointer. The later release and move therefore have nothing to end or move.
    const PlatformEvents events =
        Run({MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
             MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             MouseButton(SDL_MOUSEBUTTONUP, 1, 1), MouseMotion(6, 6, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(events.pointers.empty());
}

TEST_F(EventTranslation, ConsecutiveMovesMergeIntoTheLast) {
    // A press is never merged away. The three moves after it become one event at the last
    // position, (3, 3) in points and (6, 6) in pixels.
    const PlatformEvents events = Run(
        {MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), MouseMotion(1, 1), MouseMotion(2, 2), MouseMotion(3, 3)});
    ASSERT_EQ(events.pointers.size(), 2u);
    EXPECT_EQ(events.pointers[1], (PointerEvent{.id = 0, .phase = PointerPhase::Move, .position = {6, 6}}));
}

TEST_F(EventTranslation, FingersGetTheLowestFreeIdForTheirWholeTouch) {
    // Id 0 belongs to the mouse, so finger 1000 gets 1 and finger 2000 gets 2. When 1000 lifts, 1
    // is free again and goes to finger 3000, although 2 is still held. The first position is 0.5 ×
    // 720 = 360 and 0.25 × 1280 = 320. The move of 1000 isn't merged with anything, since the
    // event before it is a press.
    PlatformEvents events =
        Run({Finger(SDL_FINGERDOWN, 1000, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 2000, 0.1f, 0.1f),
             Finger(SDL_FINGERMOTION, 1000, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1000, 0.5f, 0.75f),
             Finger(SDL_FINGERDOWN, 3000, 1.0f, 1.0f)});
    EXPECT_EQ(events.pointers, (std::vector<PointerEvent>{
                                   {.id = 1, .phase = PointerPhase::Down, .position = {360, 320}},
                                   {.id = 2, .phase = PointerPhase::Down, .position = {72, 128}},
                                   {.id = 1, .phase = PointerPhase::Move, .position = {360, 640}},
                                   {.id = 1, .phase = PointerPhase::Up, .position = {360, 960}},
                                   {.id = 1, .phase = PointerPhase::Down, .position = {720, 1280}},
                               }));
}

TEST_F(EventTranslation, FingersNeverSeenDownAreIgnored) {
    // Ids are handed out on the press, so a move or release without one has no pointer to report.
    const PlatformEvents events =
        Run({Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_TRUE(events.pointers.empty());
}

TEST_F(EventTranslation, LosingFocusCancelsEveryPointerThatIsDown) {
    const PlatformEvents events =
        Run({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
             Window(SDL_WINDOWEVENT_FOCUS_LOST), MouseButton(SDL_MOUSEBUTTONUP, 10, 10),
             Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
    EXPECT_EQ(events.pointers, (std::vector<PointerEvent>{
                                   {.id = 0, .phase = PointerPhase::Down, .position = {20, 20}},
                                   {.id = 1, .phase = PointerPhase::Down, .position = {360, 640}},
                                   {.id = 0, .phase = PointerPhase::Cancel, .position = {20, 20}},
                                   {.id = 1, .phase = PointerPhase::Cancel, .position = {360, 640}},
                               }));
    EXPECT_EQ(events.focused, false);
    EXPECT_EQ(Run({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).focused, true)
        << "the last change counts";
}

TEST_F(EventTranslation, KeysGoDownAndUpWithoutAutoRepeatAndUnknownKeysAreDropped) {
    const PlatformEvents events =
        Run({KeyPress(SDL_KEYDOWN, SDLK_UP), KeyPress(SDL_KEYDOWN, SDLK_UP, 1), KeyPress(SDL_KEYUP, SDLK_UP),
             KeyPress(SDL_KEYDOWN, SDLK_KP_ENTER), KeyPress(SDL_KEYDOWN, SDLK_z),
             KeyPress(SDL_KEYDOWN, SDLK_F11), KeyPress(SDL_KEYDOWN, SDLK_7),
             KeyPress(SDL_KEYDOWN, SDLK_LCTRL), KeyPress(SDL_KEYDOWN, SDLK_PRINTSCREEN)});
    EXPECT_EQ(events.keys, (std::vector<KeyEvent>{
                               {.key = Key::Up, .down = true},
                               {.key = Key::Up, .down = false},
                               {.key = Key::Return, .down = true},
                               {.key = Key::Z, .down = true},
                               {.key = Key::F11, .down = true},
                               {.key = Key::Digit7, .down = true},
                               {.key = Key::LeftCtrl, .down = true},
                           }));
}

TEST_F(EventTranslation, TypedTextIsKeptInTheOrderTyped) {
    SDL_Event first{};
    first.type = SDL_TEXTINPUT;
    std::snprintf(first.text.text, sizeof first.text.text, "%s", "4a");
    SDL_Event second = first;
    std::snprintf(second.text.text, sizeof second.text.text, "%s", "\xE4\xB8\xAD");
    EXPECT_EQ(Run({first, KeyPress(SDL_KEYDOWN, SDLK_z), second}).text, "4a\xE4\xB8\xAD");
}

TEST_F(EventTranslation, WheelTurnsAreInNotchesAtTheMousePointerInDrawablePixels) {
    const PlatformEvents events = Run({Wheel(0.0f, -1.5f, 100, 200), Wheel(1.0f, 0.0f, 0, 0)});
    EXPECT_EQ(events.wheels, (std::vector<WheelEvent>{{.position = {200, 400}, .dx = 0, .dy = -1.5f},
                                                      {.position = {0, 0}, .dx = 1, .dy = 0}}));
    EXPECT_TRUE(events.pointers.empty()) << "turning the wheel presses nothing";
}

TEST_F(EventTranslation, QuitAndResize) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The window event is given no size here, so the expected 720 × 1280 comes from the drawable
    // size in the metrics.
    const PlatformEvents events = Run({Window(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    EXPECT_TRUE(events.quit);
    EXPECT_EQ(events.resized, (PixelSize{720, 1280}));
}

} // namespace
} // namespace engine
