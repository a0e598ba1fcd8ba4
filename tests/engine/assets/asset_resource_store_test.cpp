// The resource store: typed assets by path from the Resources folder, settings assets from JSON.

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Mirrors the fixture's TestSettings.json, which gives volume and names but leaves out loud. The
// defaults differ from the stored values, so a load that ignored the file would show up.
class TestSettings : public engine::ScriptableObject<TestSettings> {
public:
    static constexpr std::string_view kTypeName = "Test.TestSettings";
    static void Reflect(engine::StructBuilder<TestSettings>& s) {
        s.Field("volume", &TestSettings::volume)
            .Field("names", &TestSettings::names)
            .Field("loud", &TestSettings::loud);
    }
    float volume = 1.0f;
    std::vector<std::string> names;
    bool loud = true;
};

class ResourceStoreTest : public ::testing::Test {
protected:
    // The resources path and the asset memory are static state that outlives a single test, so
    // they are set up here and reset again in TearDown. A failed content build ends the set-up at
    // the ASSERT, and GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(fixture.Built());
        engine::Application::SetResourcesPath(fixture.Resources().string());
        engine::AssetMemory::Clear();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::AssetMemory::Clear();
    }

    asset_test::FixtureData fixture;
    engine::LogCapture log;
};

TEST_F(ResourceStoreTest, TheTypeAskedForPicksTheFile) {
    auto tile = engine::ResourceStore::Load<engine::Template>("prefabs/Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Name(), "Tile");
    EXPECT_EQ(tile->Data().at("name"), "Tile");
    EXPECT_EQ(engine::ResourceStore::Load<engine::Asset>("prefabs/Tile"), tile)
        << "any type finds the template";

    auto notes = engine::ResourceStore::Load<engine::TextAsset>("notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text(), "plain notes");
    EXPECT_NE(
        std::dynamic_pointer_cast<engine::TextAsset>(engine::ResourceStore::Load<engine::Asset>("notes")),
        nullptr);
    // The file is there but holds another type, which gives null just as a missing file does.
    EXPECT_EQ(engine::ResourceStore::Load<engine::Template>("notes"), nullptr);
    EXPECT_EQ(engine::ResourceStore::Load<engine::Sprite>("prefabs/Tile"), nullptr);
    auto icon = engine::ResourceStore::Load<engine::Sprite>("icon");
    ASSERT_NE(icon, nullptr);
    // The picture is no more than a PNG header, so 4 x 2 has to come from the width and height
    // that PngStart(4, 2) wrote there.
    EXPECT_EQ(icon->size().width, 4);
    EXPECT_EQ(icon->size().height, 2);
    EXPECT_EQ(engine::ResourceStore::Load<engine::Template>("missing"), nullptr);
    EXPECT_EQ(engine::ResourceStore::Load<engine::Template>("prefabs/Tile.json"), nullptr) << "no extension";
    // The misses above, by type, by name and by extension, are silent; a refused path does log a
    // warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceStoreTest, ALoadedResourceIsOneObjectUntilUnused) {
    // A weak pointer does not keep the template in use: the shared pointer from Load dies at the
    // end of this statement. Had the store dropped the object by the next line, lock() would give
    // null and the comparison would fail.
    std::weak_ptr<engine::Template> first = engine::ResourceStore::Load<engine::Template>("prefabs/Tile");
    EXPECT_EQ(engine::ResourceStore::Load<engine::Template>("prefabs/Tile"), first.lock());
    auto notes = engine::ResourceStore::Load<engine::TextAsset>("notes");
    // Tile has no owner left in this test while notes is still held, so exactly one asset goes.
    EXPECT_EQ(engine::ResourceStore::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(engine::ResourceStore::Load<engine::TextAsset>("notes"), notes);
}

TEST_F(ResourceStoreTest, PathsThatLeaveTheStoreAreRefused) {
    // The third path is refused even though it would resolve to a file inside the store.
    for (const char* path : {"../Resources/notes", "/etc/hostname", "prefabs/../notes", "", "a\\b"}) {
        log.Clear();
        EXPECT_EQ(engine::ResourceStore::Load<engine::Asset>(path), nullptr) << path;
        EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                    ElementsAre("resource path \"" + std::string(path) +
                                "\" does not name a file in the resource store"));
    }
}

TEST_F(ResourceStoreTest, SettingsAssetsReadTheirFieldsAndKeepDefaultsForTheRest) {
    auto settings = engine::ResourceStore::Load<TestSettings>("TestSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "TestSettings");
    EXPECT_EQ(settings->volume, 0.25f);
    EXPECT_THAT(settings->names, ElementsAre("a", "b"));
    EXPECT_TRUE(settings->loud);
    EXPECT_EQ(engine::ResourceStore::Load<TestSettings>("TestSettings"), settings);
}

TEST_F(ResourceStoreTest, FilesThatDoNotReadAreNullWithAWarning) {
    // The second member is the expected message from the file name onwards. Joined to the
    // resources folder with the path operator below, it gives the full path and the reason in one
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"volume\": \"loud\"}", "TestSettings.json\" cannot be read: "},
        {"[1, 2]", "TestSettings.json\" cannot be read: not a JSON object"},
        {"{cut", "TestSettings.json\" cannot be read: not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        log.Clear();
        // Drops what an earlier pass may have left behind, so that Load has to read the file
        // rewritten below.
        engine::AssetMemory::Clear();
        engine::ResourceStore::UnloadUnusedAssets();
        asset_test::WriteBytes(fixture.Resources() / "TestSettings.json", text);
        EXPECT_EQ(engine::ResourceStore::Load<TestSettings>("TestSettings"), nullptr) << text;
        EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                    ElementsAre(StartsWith("resource \"" + (fixture.Resources() / reason).string())))
            << text;
    }
    asset_test::WriteBytes(fixture.Resources() / "Broken.json", "{cut");
    EXPECT_EQ(engine::ResourceStore::Load<engine::Template>("Broken"), nullptr);
}

} // namespace
