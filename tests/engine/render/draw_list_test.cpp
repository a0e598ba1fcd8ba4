#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

DrawCommand Quad(std::uint64_t texture, PixelRect dest, PixelRect source = {0, 0, 0, 0}) {
    return {.kind = DrawKind::Quad, .textureId = texture, .draw = {.source = source, .dest = dest}};
}
DrawCommand Fill(PixelRect rect, Rgba color) {
    return {.kind = DrawKind::Fill, .draw = {.dest = rect, .tint = color}};
}
DrawCommand Push(PixelRect rect) {
    return {.kind = DrawKind::PushClip, .draw = {.dest = rect}};
}
DrawCommand Pop() {
    return {.kind = DrawKind::PopClip};
}

DrawList Frame(std::vector<DrawCommand> commands, Rgba clear = Rgba::Black()) {
    return {.output = {100, 200}, .clear = clear, .commands = std::move(commands)};
}

bool AllSafe(const DrawCommand&) {
    return true;
}
// Quads with a source rectangle stand for scaled quads, which cannot be drawn in part.
bool SourcedQuadsUnsafe(const DrawCommand& command) {
    return command.kind != DrawKind::Quad || command.draw.source.IsEmpty();
}

TEST(FrameDamage, IsWhereTheFramesDiffer) {
    const Rgba red{255, 0, 0, 255};
    const DrawList base =
        Frame({Fill({0, 0, 100, 200}, red), Quad(1, {10, 10, 20, 20}), Quad(2, {50, 50, 10, 10})});
    struct Case {
        std::string name;
        DrawList after;
        std::vector<PixelRect> damage;
    };
    const std::vector<Case> cases{
        {"the same frame", base, {}},
        {"a quad moved: where it was and where it is",
         Frame({Fill({0, 0, 100, 200}, red), Quad(1, {10, 10, 20, 20}), Quad(2, {52, 50, 10, 10})}),
         {{50, 50, 12, 10}}},
        {"another texture in the same place, edges out to whole pixels",
         Frame({Fill({0, 0, 100, 200}, red), Quad(3, {10.5f, 10, 20, 20}), Quad(2, {50, 50, 10, 10})}),
         {{10, 10, 21, 20}}},
        {"a command more: only what lies between the common start and end",
         Frame({Fill({0, 0, 100, 200}, red), Quad(1, {10, 10, 20, 20}), Quad(4, {70, 150, 5, 5}),
                Quad(2, {50, 50, 10, 10})}),
         {{70, 150, 5, 5}}},
        {"the clear colour: all of it",
         Frame({Fill({0, 0, 100, 200}, red), Quad(1, {10, 10, 20, 20}), Quad(2, {50, 50, 10, 10})}, red),
         {{0, 0, 100, 200}}},
        {"off the screen: nothing",
         Frame({Fill({0, 0, 100, 200}, red), Quad(1, {10, 10, 20, 20}), Quad(2, {500, 50, 10, 10})}),
         {{50, 50, 10, 10}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameDamage(base, c.after, AllSafe), c.damage) << c.name;
    }
    DrawList larger = base;
    larger.output = {100, 300};
    EXPECT_EQ(FrameDamage(base, larger, AllSafe), (std::vector<PixelRect>{{0, 0, 100, 300}}));
}

TEST(FrameDamage, FollowsClipsAndGrowsOverWhatCannotBeDrawnInPart) {
    const DrawList clipped = Frame({Push({0, 0, 40, 40}), Quad(1, {30, 30, 20, 20}), Pop()});
    // Only the part inside its clip changes when a clipped quad changes.
    EXPECT_EQ(FrameDamage(clipped, Frame({Push({0, 0, 40, 40}), Quad(2, {30, 30, 20, 20}), Pop()}), AllSafe),
              (std::vector<PixelRect>{{30, 30, 10, 10}}));
    // A clip that changes may change everything inside it.
    EXPECT_EQ(FrameDamage(clipped, Frame({Push({0, 0, 45, 40}), Quad(1, {30, 30, 20, 20}), Pop()}), AllSafe),
              (std::vector<PixelRect>{{0, 0, 45, 40}}));

    // A small change over a scaled background takes all of the background.
    const DrawList backdrop = Frame({Quad(9, {-10, -10, 120, 220}, {0, 0, 10, 10}), Quad(1, {10, 10, 5, 5})});
    const DrawList moved = Frame({Quad(9, {-10, -10, 120, 220}, {0, 0, 10, 10}), Quad(1, {12, 10, 5, 5})});
    EXPECT_EQ(FrameDamage(backdrop, moved, SourcedQuadsUnsafe), (std::vector<PixelRect>{{0, 0, 100, 200}}));
    EXPECT_EQ(FrameDamage(backdrop, moved, AllSafe), (std::vector<PixelRect>{{10, 10, 7, 5}}));
}

TEST(FrameDamage, KeepsApartChangesFarFromEachOtherAndAddsWhatItIsTold) {
    const DrawList before = Frame({Quad(1, {0, 0, 10, 10}), Quad(2, {80, 180, 10, 10})});
    const DrawList after = Frame({Quad(3, {0, 0, 10, 10}), Quad(4, {80, 180, 10, 10})});
    EXPECT_EQ(FrameDamage(before, after, AllSafe),
              (std::vector<PixelRect>{{0, 0, 10, 10}, {80, 180, 10, 10}}));
    const PixelRect known{40, 40, 5.5f, 5};
    EXPECT_EQ(FrameDamage(before, before, AllSafe, std::span<const PixelRect>(&known, 1)),
              (std::vector<PixelRect>{{40, 40, 6, 5}}));
}

} // namespace
} // namespace engine
