#pragma once
// How the simulated ads look on screen: banners as dark strips marked "Test Ad" with their format and
// size, and a full-screen ad as a dimmed backdrop with a card (format, the rewarded countdown) and a
// close button "✕" at the snapshot's close-button rectangle. Draws a snapshot as it stands; knows
// nothing of the network it came from.

#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"
#include "platform/ads/screen_model.h"

#include <string>

namespace TOOLS {

inline constexpr engine::Rgba kAdStripColor{32, 34, 40, 255};
inline constexpr engine::Rgba kAdBadgeColor{255, 196, 0, 255};
inline constexpr engine::Rgba kAdBackdropColor{0, 0, 0, 217};
inline constexpr engine::Rgba kAdCardColor{248, 248, 250, 255};
inline constexpr engine::Rgba kAdCloseColor{52, 54, 60, 255};

// "Banner · 320x50"
std::string BannerCaption(const platform::ads::ScreenRect& rect);
// "Reward in 3 s" (whole seconds, rounded up) or "Reward granted".
std::string RewardCaption(const platform::ads::FullScreenOnScreen& ad);

// Banners first, in the snapshot's order, then the full-screen ad above them.
void DrawAdScreen(const platform::ads::ScreenSnapshot& screen, engine::Renderer& renderer,
                  engine::TextRenderer& text);

} // namespace TOOLS
