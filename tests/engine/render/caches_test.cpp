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
    EXPECT_FALSE(cache.SeenBefore("tile"));
    EXPECT_TRUE(cache.SeenBefore("tile"));
    EXPECT_FALSE(cache.SeenBefore("other"));
}

TEST(CompositeCache, KeepsWithinItsPixelBudget) {
    CompositeCache cache(1000);
    const Texture* first = cache.Insert("first", FakeTexture(20, 20));
    cache.Insert("second", FakeTexture(20, 20));
    EXPECT_EQ(cache.Find("first"), first); // second is now the oldest
    cache.Insert("third", FakeTexture(20, 20));
    EXPECT_EQ(cache.Find("second"), nullptr);
    EXPECT_NE(cache.Find("first"), nullptr);
    EXPECT_NE(cache.Find("third"), nullptr);
    EXPECT_EQ(cache.Insert("huge", FakeTexture(40, 40)), nullptr);
    EXPECT_NE(cache.Find("first"), nullptr);
}

TEST(CompositeCache, AfterAFrameDrawnWholeOnlyWhatItDrewStays) {
    CompositeCache cache(1200); // three of these
    cache.Insert("old scene", FakeTexture(20, 20));
    cache.Insert("both scenes", FakeTexture(20, 20));
    cache.NextFrame();
    EXPECT_NE(cache.Find("both scenes"), nullptr);
    cache.Insert("new scene", FakeTexture(20, 20));
    cache.DropAllButThisFrames();
    EXPECT_EQ(cache.Find("old scene"), nullptr);
    EXPECT_NE(cache.Find("both scenes"), nullptr);
    EXPECT_NE(cache.Find("new scene"), nullptr);
    // The dropped pixels are free again: the budget holds what it held before.
    cache.NextFrame();
    cache.Insert("more", FakeTexture(20, 20));
    for (const char* key : {"both scenes", "new scene", "more"}) {
        EXPECT_NE(cache.Find(key), nullptr) << key;
    }
}

} // namespace
} // namespace engine
