// The resources manager's cache and template copies, and settings assets by class name.

#include "framework/assets/custom_asset_utility.h"
#include "framework/assets/resources_manager.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TOOLS {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using ::testing::ElementsAre;

// The default volume differs from the 0.25 that the test expects from the asset, so a settings
// object that was made but not filled from its file would be noticed.
class TestSettings : public engine::ScriptableObject<TestSettings> {
public:
    static constexpr std::string_view kTypeName = "Test.TestSettings";
    static void Reflect(engine::StructBuilder<TestSettings>& s) { s.Field("volume", &TestSettings::volume); }
    float volume = 1.0f;
};

// Has the same form as TestSettings but no asset in the fixture, for the case where the lookup
// gives null without logging.
class AbsentSettings : public engine::ScriptableObject<AbsentSettings> {
public:
    static constexpr std::string_view kTypeName = "Test.AbsentSettings";
    static void Reflect(engine::StructBuilder<AbsentSettings>& s) {
        s.Field("volume", &AbsentSettings::volume);
    }
    float volume = 1.0f;
};

class ResourcesManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(fixture.Built());
        engine::Application::SetResourcesPath(fixture.Resources().string());
    }

    // Forgets what the store holds, so that the next load reads the folder again.
    static void ReleaseUnused() { engine::ResourceStore::UnloadUnusedAssets(); }

    asset_test::FixtureData fixture;
    engine::LogCapture log;
};

TEST_F(ResourcesManagerTest, WithoutIsCacheTheStoreIsAskedEachTimeWithItTheCacheAnswers) {
    ResourcesManager& manager = ResourcesManager::GetInstance();
    EXPECT_EQ(manager.gameObject().Name(), "_ManagerGroup");
    ASSERT_NE(manager.LoadResource<engine::TextAsset>("notes", false), nullptr);
    // Deleting the file is not enough, since the store may still hold the asset; it has to be
    // released as well. Only then does the second load go to the folder and fail, which shows that
    // the manager kept no entry.
    fs::remove(fixture.Resources() / "notes.txt");
    ReleaseUnused();
    EXPECT_EQ(manager.LoadResource<engine::TextAsset>("notes", false), nullptr);
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre("TOOLS.ResourcesManager/GetInstance()/TResource not found,please check it. Path=notes"));

    log.Clear();
    auto tile = manager.LoadResource<engine::Template>("prefabs/Tile", true);
    ASSERT_NE(tile, nullptr);
    fs::remove(fixture.Resources() / "prefabs/Tile.json");
    ReleaseUnused();
    // The template's file is gone, so a new read of the folder cannot give this answer. The flag
    // false does not pass over the cache; it only means that a newly loaded asset is not stored.
    EXPECT_EQ(manager.LoadResource<engine::Template>("prefabs/Tile", false), tile);
    EXPECT_EQ(manager.LoadResource<engine::Template>("prefabs/Tile", true), tile);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesManagerTest, ACachedPathAskedForAsAnotherTypeIsNullWithoutAMessage) {
    ResourcesManager& manager = ResourcesManager::GetInstance();
    auto tile = manager.LoadResource<engine::Template>("prefabs/Tile", true);
    ASSERT_NE(tile, nullptr);
    // The cached entry decides even when its type does not fit: the result is null, no error is
    // logged, and the entry is not replaced.
    EXPECT_EQ(manager.LoadResource<engine::TextAsset>("prefabs/Tile", true), nullptr);
    EXPECT_EQ(manager.LoadResource<engine::Template>("prefabs/Tile", false), tile) << "the entry stays";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesManagerTest, AMissingPathIsNotCachedSoALaterCallTriesTheStoreAgain) {
    ResourcesManager& manager = ResourcesManager::GetInstance();
    EXPECT_EQ(manager.LoadResource<engine::TextAsset>("later", true), nullptr);
    // The file appears after a failed load with isCache true. Had the null been cached, the second
    // call would fail too; instead it succeeds, and the one error comes from the first call.
    asset_test::WriteBytes(fixture.Resources() / "later.txt", "here now");
    auto later = manager.LoadResource<engine::TextAsset>("later", true);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->text(), "here now");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(ResourcesManagerTest, LoadAssetMakesADistinctCopyEachTimeAndCachesTheTemplate) {
    ResourcesManager& manager = ResourcesManager::GetInstance();
    engine::GameObject* first = manager.LoadAsset("prefabs/Tile", true);
    engine::GameObject* second = manager.LoadAsset("prefabs/Tile", true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The copy gets "(Clone)" added to its name, while the cached template further down is still
    // called "Tile". Changing a copy's name must not reach the template that later copies are made
    // from.
    EXPECT_EQ(first->Name(), "Tile(Clone)");
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(first->transform().childCount(), 1u);
    auto cached = manager.LoadResource<engine::Template>("prefabs/Tile", false);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Name(), "Tile");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesManagerTest, AMissingTemplateLogsNotFoundThenCloneFailure) {
    ResourcesManager& manager = ResourcesManager::GetInstance();
    EXPECT_EQ(manager.LoadAsset("prefabs/Nothing", true), nullptr);
    // Two steps report the same failure in turn: first the load that finds no resource, then
    // LoadAsset, which has no template to copy and returns null.
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre(
            "TOOLS.ResourcesManager/GetInstance()/TResource not found,please check it. Path=prefabs/Nothing",
            "TOOLS.ResourcesManager/LoadAsset()/clone asset fail,please check it. Path=prefabs/Nothing"));
}

TEST_F(ResourcesManagerTest, SettingsAssetsAreFoundByTheirClassNameAtTheRoot) {
    auto settings = CustomAssetUtility::CreateScriptableAsset<TestSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "TestSettings");
    EXPECT_EQ(settings->volume, 0.25f);
    EXPECT_EQ(CustomAssetUtility::CreateScriptableAsset<AbsentSettings>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace TOOLS
