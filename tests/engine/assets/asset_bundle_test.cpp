// Loaded bundles on files made by the content builder: assets by name and type, one object per
// asset while it is in memory, unloading with and without the loaded objects, and bad files.

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_loading.h"
#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/assets/asset_types.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The content is built once, on first use, and shared by the tests of this process. They must
// treat it as read-only; files that a test writes or damages belong in its scratch folder.
const asset_test::FixtureData& Fixture() {
    static const asset_test::FixtureData fixture;
    return fixture;
}

// Polls once a millisecond for at most 30 seconds, so a load that hangs fails the test instead of
// blocking it. ASSERT_TRUE needs a void function and returns from this one alone: the calling test
// runs on after a failure here.
template <class Operation> void WaitUntilDone(Operation& operation) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!operation.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation.IsDone());
}

class AssetBundleTest : public ::testing::Test {
protected:
    // Asset memory is shared by the whole process. Clearing it before and after each test keeps
    // objects from one test out of the identity checks and counts of the next.
    void SetUp() override {
        ASSERT_TRUE(Fixture().Built());
        engine::AssetMemory::Clear();
    }
    void TearDown() override { engine::AssetMemory::Clear(); }

    // Opens the file anew on each call and gives null when that fails, so callers assert on the
    // result before using it.
    std::shared_ptr<engine::AssetBundle> Tools() {
        return engine::LoadAssetBundleFromFile(Fixture().Streaming() / "toolsassets");
    }

    engine::LogCapture log;
    asset_test::ScratchFolder scratch;
};

TEST_F(AssetBundleTest, AssetsByShortNamePathOrLetterCaseOfTheTypeAskedFor) {
    auto bundle = Tools();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "toolsassets");
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("_uimaskpanel.json", "forms/CoverForm.json",
                                                        "forms/PauseForm.json", "readme.txt"));

    // The short name drops both folder and extension, and the lookups below by full path and in
    // lower case must give the very same object, not an equal copy.
    auto cover = bundle->LoadAsset<engine::Template>("CoverForm");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Name(), "CoverForm");
    EXPECT_EQ(cover->Data().at("name"), "CoverForm");
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("forms/CoverForm.json"), cover);
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("coverform"), cover);

    auto readme = bundle->LoadAsset<engine::TextAsset>("readme");
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->text(), "the framework's templates");
    // Asking for the base type finds an asset of a derived type; asking for a type the asset does
    // not have gives null, as a missing name does. Neither null is logged, which the empty log at
    // the end proves.
    EXPECT_EQ(bundle->LoadAsset<engine::Asset>("readme"), readme);
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("readme"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<engine::Asset>("missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetBundleTest, AudioAndManifestAssets) {
    auto audio = engine::LoadAssetBundleFromFile(Fixture().Streaming() / "audio");
    ASSERT_NE(audio, nullptr);
    auto click = audio->LoadAsset<engine::AudioClipAsset>("click");
    ASSERT_NE(click, nullptr);
    // The clip keeps the file's bytes in their encoded form, so its size equals that of the WAV
    // file and not of decoded samples.
    EXPECT_EQ(click->encodedBytes().size(), asset_test::Wav().size());

    auto platform = engine::LoadAssetBundleFromFile(Fixture().Streaming() / "Linux");
    ASSERT_NE(platform, nullptr);
    auto manifest = platform->LoadAsset<engine::ManifestAsset>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_THAT(manifest->manifest().AllDependencies("audio"), ElementsAre("toolsassets"));
}

TEST_F(AssetBundleTest, AnAssetStaysOneObjectUntilUnusedAssetsAreReleased) {
    auto bundle = Tools();
    ASSERT_NE(bundle, nullptr);
    // A weak pointer watches the asset without counting as a user; a shared one would keep it from
    // being released below.
    std::weak_ptr<engine::Template> first = bundle->LoadAsset<engine::Template>("CoverForm");
    EXPECT_FALSE(first.expired()) << "memory keeps a loaded asset although nobody uses it";
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("CoverForm"), first.lock());

    auto held = bundle->LoadAsset<engine::Template>("PauseForm");
    // The count is 1 because CoverForm has no owner left outside the memory while held still owns
    // PauseForm. The shared pointers of the comparison above were temporaries and are gone by now.
    EXPECT_EQ(engine::AssetMemory::UnloadUnused(), 1u);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(engine::AssetMemory::IsAlive(held));
    EXPECT_NE(bundle->LoadAsset<engine::Template>("CoverForm"), nullptr);
}

TEST_F(AssetBundleTest, UnloadWithoutLoadedObjectsKeepsThemUsable) {
    auto bundle = Tools();
    ASSERT_NE(bundle, nullptr);
    auto cover = bundle->LoadAsset<engine::Template>("CoverForm");
    // false leaves the loaded objects alive but closes the bundle: its name list becomes empty,
    // and a further load gives null with one warning.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_TRUE(engine::AssetMemory::IsAlive(cover));
    EXPECT_EQ(cover->Data().at("name"), "CoverForm");
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("PauseForm"), nullptr);
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                ElementsAre("asset bundle \"toolsassets\" is unloaded: \"PauseForm\" cannot be loaded"));
}

TEST_F(AssetBundleTest, UnloadWithLoadedObjectsDestroysThem) {
    auto bundle = Tools();
    ASSERT_NE(bundle, nullptr);
    auto cover = bundle->LoadAsset<engine::Template>("CoverForm");
    auto readme = bundle->LoadAsset<engine::TextAsset>("readme");
    // true ends the objects' life as assets although cover and readme still own their memory, so
    // IsAlive turns false while the pointers stay readable.
    bundle->Unload(true);
    EXPECT_FALSE(engine::AssetMemory::IsAlive(cover));
    EXPECT_FALSE(engine::AssetMemory::IsAlive(readme));
    // Destroyed, but never freed under the code that still shares it.
    EXPECT_EQ(readme->text(), "the framework's templates");
    EXPECT_EQ(engine::AssetMemory::KeptCount(), 0u);

    // A new bundle of the same file makes new, live objects.
    auto again = Tools();
    ASSERT_NE(again, nullptr);
    auto fresh = again->LoadAsset<engine::Template>("CoverForm");
    // cover still holds the old object, so its address cannot be reused and the inequality really
    // means a new object.
    EXPECT_NE(fresh, cover);
    EXPECT_TRUE(engine::AssetMemory::IsAlive(fresh));
}

// One way to spoil a bundle file. write receives the target path and the bytes of a sound bundle,
// and may ignore either; what also becomes the test's name.
struct BadFile {
    const char* what;
    std::function<void(const asset_test::fs::path& file, const std::string& good)> write;
};

// Joins the fixture's clean memory, log and scratch folder with a parameter, so that the test body
// runs once for each BadFile.
class AssetBundleBadFileTest : public AssetBundleTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AssetBundleBadFileTest, GivesNoBundleAndOneWarningSyncOrAsync) {
    const std::string good = asset_test::ReadBytes(Fixture().Streaming() / "toolsassets");
    ASSERT_FALSE(good.empty());
    const auto file = scratch.Path() / "toolsassets";
    GetParam().write(file, good);

    EXPECT_EQ(engine::LoadAssetBundleFromFile(file), nullptr);
    auto operation = engine::LoadAssetBundleFromFileAsync(file);
    WaitUntilDone(*operation);
    EXPECT_EQ(operation->progress(), 1.0f);
    // Asked twice on purpose: the second call must not add another warning, which the count of two
    // below, one synchronous and one asynchronous, would reveal.
    EXPECT_EQ(operation->assetBundle(), nullptr);
    EXPECT_EQ(operation->assetBundle(), nullptr);

    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "one for each load";
    for (const std::string& warning : warnings) {
        EXPECT_THAT(warning, StartsWith("asset bundle not loaded: " + file.string()));
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AssetBundleBadFileTest,
    ::testing::Values(
        BadFile{"missing", [](const auto&, const auto&) {}},
        BadFile{"empty", [](const auto& file, const auto&) { asset_test::WriteBytes(file, ""); }},
        BadFile{"truncated",
                [](const auto& file, const auto& good) {
                    asset_test::WriteBytes(file, good.substr(0, good.size() / 2));
                }},
        BadFile{"without its last byte",
                [](const auto& file, const auto& good) {
                    asset_test::WriteBytes(file, good.substr(0, good.size() - 1));
                }},
        BadFile{"one byte flipped",
                [](const auto& file, const auto& good) {
                    std::string bad = good;
                    bad[bad.size() / 3] = static_cast<char>(bad[bad.size() / 3] ^ 0x5a);
                    asset_test::WriteBytes(file, bad);
                }},
        BadFile{"text", [](const auto& file, const auto&) { asset_test::WriteBytes(file, "not a bundle"); }},
        BadFile{"a folder", [](const auto& file, const auto&) { asset_test::fs::create_directories(file); }}),
    [](const auto& testCase) {
        std::string name = testCase.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// An asset whose catalogue entry gives a type that its bytes do not bear out, with the start of
// the reason expected in the warning.
struct LyingAsset {
    const char* path;
    const char* type;
    std::string bytes;
    const char* reason;
};

TEST_F(AssetBundleTest, AssetsWhoseBytesAreNotWhatTheCatalogueSaysAreNullWithAWarning) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    const LyingAsset cases[] = {
        {"Form.json", "template", "{not json", "the template is not a JSON object"},
        {"List.json", "template", "[1, 2]", "the template is not a JSON object"},
        {"Form.json", "template", R"({"name": "Form", "children": [{"name": "Title", "rect": "yes"}]})",
         R"(the template's children[0] "Title": "rect" must be true or false)"},
        {"click.wav", "audio", png, "the clip is neither WAV nor Ogg"},
        {"tile.png", "texture", "plain text", "the sprite is not a PNG image"},
        {"AssetBundleManifest.json", "manifest", "{}", "the manifest does not read: "},
    };
    for (const LyingAsset& lie : cases) {
        SCOPED_TRACE(lie.path);
        log.Clear();
        const auto file = scratch.Path() / "liar";
        asset_test::WriteLyingBundle(file, "liar", lie.path, lie.type, lie.bytes);
        auto bundle = engine::LoadAssetBundleFromFile(file);
        ASSERT_NE(bundle, nullptr) << "the archive itself is sound";
        EXPECT_EQ(bundle->LoadAsset<engine::Asset>(engine::AssetShortName(lie.path)), nullptr);
        EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                    ElementsAre(StartsWith(std::string("asset \"") + lie.path +
                                           "\" of bundle \"liar\" cannot be read: " + lie.reason)));
    }
}

TEST_F(AssetBundleTest, AsynchronousLoadGivesTheBundleOnceDone) {
    auto operation = engine::LoadAssetBundleFromFileAsync(Fixture().Streaming() / "audio");
    WaitUntilDone(*operation);
    EXPECT_EQ(operation->progress(), 1.0f);
    auto bundle = operation->assetBundle();
    ASSERT_NE(bundle, nullptr);
    // Asking again gives the same bundle object and does not open the file a second time.
    EXPECT_EQ(operation->assetBundle(), bundle);
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("music/CoverMusic.wav", "sounds/click.wav"));
    EXPECT_TRUE(log.Lines().empty());
}

// Loader threads that open and read bundles at the same moment share no reader state: the
// thread-sanitizer build checks that nothing there races.
TEST_F(AssetBundleTest, BundlesOpenOnManyLoaderThreadsAtOnce) {
    std::vector<std::shared_ptr<engine::AssetBundleLoadOperation>> operations;
    for (int i = 0; i < 8; ++i) {
        operations.push_back(engine::LoadAssetBundleFromFileAsync(Fixture().Streaming() / "audio"));
    }
    for (const auto& operation : operations) {
        WaitUntilDone(*operation);
        EXPECT_NE(operation->assetBundle(), nullptr);
    }
    EXPECT_TRUE(log.Lines().empty());
}

// An open bundle reads the same asset on several threads at once, each through its own buffers.
TEST(BundleArchiveThreads, OneBundleReadsOnManyThreadsAtOnce) {
    const engine::Result<engine::BundleArchive> opened =
        engine::BundleArchive::OpenFile(Fixture().Streaming() / "audio");
    ASSERT_TRUE(opened) << opened.Error();
    const auto expected = opened->Read("music/CoverMusic.wav");
    ASSERT_TRUE(expected);
    std::atomic<int> same = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            for (int read = 0; read < 5; ++read) {
                same += opened->Read("music/CoverMusic.wav") == expected ? 1 : 0;
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(same, 20);
}

} // namespace
