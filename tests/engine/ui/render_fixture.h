#pragma once
// Shared set-up for the UI drawing tests: a fresh world, an offscreen renderer of a chosen size
// with the render system on it, and builders for canvases, images and sprites.

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/render_system.h"
#include "support/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::test {

inline std::shared_ptr<Sprite> SolidSprite(const std::string& name, int width, int height, Rgba color,
                                           SpriteSheetData sheet = {}) {
    return std::make_shared<Sprite>(name, EncodePng(PixelImage(width, height, color)),
                                    ImageSize{width, height}, std::move(sheet));
}

class RenderTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        system.reset();
        renderer.reset();
        WorldTest::TearDown();
    }

    void UseScreen(int width, int height) {
        system.reset();
        renderer = Renderer::Offscreen({width, height});
        ASSERT_NE(renderer, nullptr);
        system = std::make_unique<RenderSystem>(*renderer);
    }

    // A screen-space canvas at the root.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& object = GameObject::Create(name, GameObject::Kind::Rect);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.UpdateScreenRect();
        return canvas;
    }

    // A child rectangle placed by anchors, pivot, anchored position and size delta.
    static RectTransform& MakeRect(Transform& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                   Vec2 sizeDelta, Vec2 anchoredPosition = {}, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& object = GameObject::Create(name, GameObject::Kind::Rect);
        object.transform().SetParent(&parent, false);
        RectTransform& rect = *object.rectTransform();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.sizeDelta = sizeDelta;
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    static Image& MakeImage(Transform& parent, const std::string& name, Rect screenRect, Color color) {
        RectTransform& rect = MakeRect(parent, name, {0, 0}, {0, 0}, {screenRect.width, screenRect.height},
                                       {screenRect.x, screenRect.y}, {0, 0});
        Image& image = rect.gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    PixelImage Frame() {
        system->DrawFrame();
        return renderer->ReadPixels();
    }
    // A pixel by screen coordinates: from the bottom-left corner, y up.
    static Rgba At(const PixelImage& frame, int x, int y) { return frame.At(x, frame.height - 1 - y); }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderSystem> system;
};

} // namespace engine::test
