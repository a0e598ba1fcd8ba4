#include "framework/ads/ad_overlay.h"

#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "framework/ads/ad_overlay_drawing.h"
#include "platform/ads/ad_sdk.h"

namespace TOOLS {

AdOverlay::AdOverlay(engine::RenderSystem* renderSystem) : renderSystem_(renderSystem) {
    if (renderSystem_ != nullptr) {
        renderSystem_->AddOverlay(*this);
    }
    engine::Input::SetPointerFilter(&AdOverlay::TakesPointer);
    engine::Input::SetKeyFilter(&AdOverlay::TakesKey);
    engine::Input::SetWheelFilter([](const engine::WheelInput&) {
        return platform::ads::AdSdk::Network()->Snapshot().fullScreen.has_value();
    });
}

AdOverlay::~AdOverlay() {
    engine::Input::SetPointerFilter({});
    engine::Input::SetKeyFilter({});
    engine::Input::SetWheelFilter({});
    if (renderSystem_ != nullptr) {
        renderSystem_->RemoveOverlay(*this);
    }
}

void AdOverlay::Draw(engine::Renderer& renderer, engine::TextRenderer& text) {
    DrawAdScreen(platform::ads::AdSdk::Network()->Snapshot(), renderer, text);
}

bool AdOverlay::TakesPointer(const engine::PointerInput& input) {
    const auto network = platform::ads::AdSdk::Network();
    if (input.phase != engine::PointerPhase::Down) {
        return network->Snapshot().fullScreen.has_value();
    }
    // The network's screen is top-left based, y down.
    const float y = static_cast<float>(engine::Screen::height()) - input.position.y;
    return network->Tap(input.position.x, y);
}

bool AdOverlay::TakesKey(const engine::KeyEvent& key) {
    const auto network = platform::ads::AdSdk::Network();
    if (key.key == engine::Key::Escape || key.key == engine::Key::Return) {
        return network->PressBack();
    }
    return network->Snapshot().fullScreen.has_value();
}

} // namespace TOOLS
