#include "interaction_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system_handlers.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

// A click handler that fails, as a component with a bug would.
class BrokenClicks : public Component, public IPointerClickHandler {
    ENGINE_COMPONENT(BrokenClicks, "Test.BrokenClicks", Component)
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("no click today"); }
};

class ClickGuardTest : public testing_support::UiTest {
protected:
    static void SetUpTestSuite() { RegisterType<BrokenClicks>(); }
};

// A listener that keeps a Ref to an object destroyed since: the click throws DeadReferenceError
// inside the listener, which must not end the game nor stop the button's other listeners.
TEST_F(ClickGuardTest, DeadRefInAClickListenerIsLoggedAndTheGameGoesOn) {
    GameObject& label = Element("Label", {500, 500}, {50, 50});
    Button& button = Element("Button", {100, 100}, {100, 100}).AddComponent<Button>();
    std::vector<std::string> clicks;
    button.onClick.AddListener([ref = Ref<GameObject>(label), &clicks] { clicks.push_back(ref->Name()); });
    button.onClick.AddListener([&clicks] { clicks.push_back("second listener"); });
    Destroy(label);
    Frames(1);

    LogCapture capture;
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_THAT(clicks, ElementsAre("second listener", "second listener"));
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("event listener added by code: destroyed engine object dereferenced",
                            "event listener added by code: destroyed engine object dereferenced"));
}

TEST_F(ClickGuardTest, ThrowingClickHandlerLeavesTouchesWorking) {
    Element("Broken", {100, 100}, {100, 100}).AddComponent<BrokenClicks>();
    int goodClicks = 0;
    Element("Good", {300, 100}, {100, 100}).AddComponent<Button>().onClick.AddListener([&] { ++goodClicks; });
    LogCapture capture;
    Tap({100, 100});
    Tap({300, 100});
    EXPECT_EQ(goodClicks, 1);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("Test.BrokenClicks.OnPointerClick: no click today"));
}

} // namespace
} // namespace engine
