#include "engine/render/composite_cache.h"
#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LruCache, ForgetsTheLeastRecentlyUsedFirst) {
    LruCache<int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr); // now b is the oldest
    cache.Insert("c", 3);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    // Inserting a known key replaces its value and takes no second place, so the size stays 2.
    cache.Insert("a", 10);
    EXPECT_EQ(*cache.Find("a"), 10);
    EXPECT_EQ(cache.Size(), 2u);
}

// Textures without an SDL texture behind them: the cache only counts their pixels.
std::unique_ptr<Texture> FakeTexture(int width, int height) {
    return std::make_unique<Texture>(nullptr, PixelSize{width, height});
}

TEST(CompositeCache, ComposesOnlyWhatIsAskedForTwice) {
    CompositeCache cache(1000);
    // Asking is what records the key: the first question answers no and makes the second answer
    // yes.
    EXPECT_FALSE(cache.SeenBefore("tile"));
    EXPECT_TRUE(cache.SeenBefore("tile"));
    EXPECT_FALSE(cache.SeenBefore("other"));
}

TEST(CompositeCache, KeepsWithinItsPixelBudget) {
    CompositeCache cache(1000);
    const Texture* first = cache.Insert("first", FakeTexture(20, 20), 1);
    cache.Insert("second", FakeTexture(20, 20), 2);
    EXPECT_EQ(cache.Find("first"), first); // second is now the oldest
    cache.Insert("third", FakeTexture(20, 20), 3);
    EXPECT_EQ(cache.Find("second"), nullptr);
    EXPECT_NE(cache.Find("first"), nullptr);
    EXPECT_NE(cache.Find("third"), nullptr);
    EXPECT_EQ(cache.Insert("huge", FakeTexture(40, 40), 4), nullptr);
    EXPECT_NE(cache.Find("first"), nullptr);
}

TEST(CompositeCache, AfterAFrameDrawnWholeOnlyWhatItDrewStays) {
    CompositeCache cache(1200); // three of these
    cache.Insert("old scene", FakeTexture(20, 20), 5);
    cache.Insert("both scenes", FakeTexture(20, 20), 6);
    cache.NextFrame();
    EXPECT_NE(cache.Find("both scenes"), nullptr);
    cache.Insert("new scene", FakeTexture(20, 20), 7);
    cache.DropAllButThisFrames();
    EXPECT_EQ(cache.Find("old scene"), nullptr);
    EXPECT_NE(cache.Find("both scenes"), nullptr);
    EXPECT_NE(cache.Find("new scene"), nullptr);
    // The dropped pixels are free again: the budget holds what it held before.
    cache.NextFrame();
    cache.Insert("more", FakeTexture(20, 20), 8);
    for (const char* key : {"both scenes", "new scene", "more"}) {
        EXPECT_NE(cache.Find(key), nullptr) << key;
    }
}

TEST(CompositeCache, KeepsTheLatestOtherCopiesOfATextureTheFrameShows) {
    CompositeCache cache(100000);
    constexpr std::uint64_t tile = 1;
    cache.Insert("panel", FakeTexture(94, 94), 2);
    cache.Insert("tile in a form", FakeTexture(40, 30), tile);
    const struct {
        const char* key;
        int width, height;
    } frames[] = {
        {"tile 94x94", 94, 94}, {"tile 95x94", 95, 94}, {"tile 94x95", 94, 95}, {"tile 95x95", 95, 95}};
    for (const auto& frame : frames) {
        cache.NextFrame();
        cache.Insert(frame.key, FakeTexture(frame.width, frame.height), tile);
        cache.DropAllButThisFrames();
    }
    // Two spares of the tile a pixel away, the latest ones; a texture the frame does not show
    // keeps none, nor does a copy of another size (a closed form's).
    for (const char* gone : {"panel", "tile in a form", "tile 94x94"}) {
        EXPECT_EQ(cache.Find(gone), nullptr) << gone;
    }
    cache.NextFrame();
    EXPECT_NE(cache.Find("tile 95x95"), nullptr);
    cache.DropAllButThisFrames();
    EXPECT_NE(cache.Find("tile 94x95"), nullptr);
    EXPECT_NE(cache.Find("tile 95x94"), nullptr);
}

} // namespace
} // namespace engine
