#include "framework/ads/ad_overlay_drawing.h"

#include <algorithm>
#include <cmath>

namespace TOOLS {
namespace {

using platform::ads::FullScreenKind;
using platform::ads::FullScreenOnScreen;
using platform::ads::ScreenRect;

constexpr engine::Rgba kStripTextColor{222, 224, 230, 255};
constexpr engine::Rgba kBadgeTextColor{30, 30, 30, 255};
constexpr engine::Rgba kCardTitleColor{32, 34, 40, 255};
constexpr engine::Rgba kCardTextColor{90, 94, 104, 255};
constexpr engine::Rgba kRewardGrantedColor{24, 140, 60, 255};

engine::PixelRect ToPixels(const ScreenRect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
            static_cast<float>(rect.height)};
}

// Text wider than its box runs past it instead of wrapping, so a caller that must stay within
// bounds sets a clip, as DrawBanner does.
engine::TextStyle Centered(float size, engine::Rgba color,
                           engine::FontFace face = engine::FontFace::Regular) {
    return {.face = face,
            .size = size,
            .color = color,
            .horizontal = engine::HorizontalAlign::Center,
            .vertical = engine::VerticalAlign::Middle,
            .wrap = engine::TextWrap::Overflow};
}

// The amber "Test Ad" mark the test network puts on every ad it draws, at `at` and `height`
// high, as wide as its text with room on both sides. Returns where it was drawn.
engine::PixelRect DrawBadge(engine::PixelPoint at, float height, engine::Renderer& renderer,
                            engine::TextRenderer& text) {
    const engine::TextStyle style = Centered(height * 0.6f, kBadgeTextColor, engine::FontFace::Bold);
    const float padding = height * 0.4f;
    const engine::PixelRect box{at.x, at.y,
                                text.Measure(platform::ads::kTestAdLabel, style).width + 2 * padding, height};
    renderer.FillRect(box, kAdBadgeColor);
    text.Draw(platform::ads::kTestAdLabel, box, style);
    return box;
}

void DrawBanner(const ScreenRect& rect, engine::Renderer& renderer, engine::TextRenderer& text) {
    const engine::PixelRect strip = ToPixels(rect);
    if (strip.IsEmpty()) {
        return;
    }
    renderer.PushClip(strip);
    renderer.FillRect(strip, kAdStripColor);
    const float margin = strip.h * 0.2f;
    const engine::PixelRect badge =
        DrawBadge({strip.x + margin, strip.y + margin}, strip.h - 2 * margin, renderer, text);
    const engine::PixelRect caption{badge.Right(), strip.y, strip.Right() - badge.Right(), strip.h};
    text.Draw(BannerCaption(rect), caption, Centered(strip.h * 0.36f, kStripTextColor));
    renderer.PopClip();
}

void DrawFullScreen(const FullScreenOnScreen& ad, engine::Renderer& renderer, engine::TextRenderer& text) {
    // The whole output, even should the network's idea of the screen lag behind it.
    const engine::PixelSize output = renderer.OutputSize();
    const float width = static_cast<float>(output.width);
    const float height = static_cast<float>(output.height);
    renderer.FillRect({0, 0, width, height}, kAdBackdropColor);

    const float cardWidth = std::min(width * 0.8f, height * 0.6f);
    const float cardHeight = cardWidth * 0.75f;
    const engine::PixelRect card{(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};
    renderer.FillRect(card, kAdCardColor);
    const float unit = cardHeight / 10;
    DrawBadge({card.x + unit, card.y + unit}, unit * 1.6f, renderer, text);

    const bool rewarded = ad.kind == FullScreenKind::Rewarded;
    const engine::PixelRect title{card.x, card.y + unit * 3.5f, card.w, unit * 2};
    text.Draw(rewarded ? "Rewarded video" : "Interstitial", title,
              Centered(unit * 1.4f, kCardTitleColor, engine::FontFace::Bold));
    if (rewarded) {
        const engine::PixelRect line{card.x, card.y + unit * 6.5f, card.w, unit * 1.5f};
        text.Draw(RewardCaption(ad), line,
                  Centered(unit * 0.9f, ad.rewardGranted ? kRewardGrantedColor : kCardTextColor));
    }

    const engine::PixelRect close = ToPixels(ad.closeButton);
    if (!close.IsEmpty()) {
        renderer.FillRect(close, kAdCloseColor);
        text.Draw("\u2715", close, Centered(close.h * 0.6f, engine::Rgba::White()));
    }
}

} // namespace

std::string BannerCaption(const ScreenRect& rect) {
    return "Banner \u00b7 " + std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

std::string RewardCaption(const FullScreenOnScreen& ad) {
    if (ad.rewardGranted) {
        return "Reward granted";
    }
    // Clamped so that a strange countdown can never overflow the conversion.
    const double left = std::isfinite(ad.rewardSecondsLeft) ? ad.rewardSecondsLeft : 0.0;
    // NaN and infinities were turned into 0 above, because clamp would let a NaN through to the
    // cast. Rounding up keeps the text from reading 0 early: 2.1 gives 3, 0.2 gives 1, and a
    // negative rest gives 0.
    const double seconds = std::clamp(std::ceil(left), 0.0, 1e6);
    return "Reward in " + std::to_string(static_cast<int>(seconds)) + " s";
}

void DrawAdScreen(const platform::ads::ScreenSnapshot& screen, engine::Renderer& renderer,
                  engine::TextRenderer& text) {
    for (const platform::ads::BannerOnScreen& banner : screen.banners) {
        DrawBanner(banner.rect, renderer, text);
    }
    if (screen.fullScreen) {
        DrawFullScreen(*screen.fullScreen, renderer, text);
    }
}

} // namespace TOOLS
