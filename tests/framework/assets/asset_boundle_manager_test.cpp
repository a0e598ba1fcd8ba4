// The asset bundle manager on bundles made by the content builder: the start-up load, bundles by
// name, stored assets, unloading, platform names, and bad names and files.

#include "framework/assets/asset_boundle_manager.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/assets/bundle_manifest_format.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace TOOLS {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The static is built on the first call and shared by the tests of this process, so its folders
// must be left as they are. SetUp copies the bundle files to a folder of the test's own, which a
// test may then overwrite, cut or delete.
const asset_test::FixtureData& Fixture() {
    static const asset_test::FixtureData fixture;
    return fixture;
}

// Holds assets named in scene data.
class AssetHolder : public engine::Component {
    ENGINE_COMPONENT(AssetHolder, "Test.AssetHolder", engine::Component)
public:
    // The field names are the keys that the scene-data test at the end writes in its JSON, and the
    // member types decide what is looked for: "form" asks for a Template, "note" for a TextAsset.
    static void Reflect(engine::TypeBuilder<AssetHolder>& t) {
        t.Field("form", &AssetHolder::form).Field("note", &AssetHolder::note);
    }
    std::shared_ptr<engine::Template> form;
    std::shared_ptr<engine::TextAsset> note;
};
class AssetBoundleManagerTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() { engine::RegisterType<AssetHolder>(); }
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Fixture().Built());
        for (const char* file : {"Linux", "toolsassets", "audio"}) {
            fs::copy_file(Fixture().Streaming() / file, Streaming() / file);
        }
        engine::Application::SetStreamingAssetsPath(Streaming().string());
        engine::Application::SetResourcesPath(Fixture().Resources().string());
    }

    // Creating the folder on every call does no harm once it exists, and the first call, in SetUp,
    // makes the target that copy_file needs.
    fs::path Streaming() const {
        fs::create_directories(scratch.Path() / "StreamingAssets");
        return scratch.Path() / "StreamingAssets";
    }

    // Runs frames until the condition holds; the loads run on worker threads in real time.
    void FramesUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. With 5000 frames of at least 0.5 ms each, a load has at least 2.5 s of real time
        // before the wait gives up.
        for (int frame = 0; frame < 5000 && !condition(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(condition());
    }
    // Enough frames for any pending load to finish.
    void Settle() {
        // This is for showing that something does not happen, where there is no condition to wait
        // for. The 50 frames take at least 50 ms of real time.
        for (int frame = 0; frame < 50; ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The count must be zero on entry, or the wait ends before a frame has run. It is captured by
    // reference, so it must outlive the load. Tests that expect no callback call the manager
    // directly, since this wait would run to its limit.
    void InitToolsAsset(AssetBoundleManager& manager, int& done) {
        manager.InitToolsAsset([&done] { ++done; });
        FramesUntil([&done] { return done > 0; });
    }

    asset_test::ScratchFolder scratch;
    // Capturing starts when the fixture is made, before SetUp, so messages logged there count as
    // well. The exact lists of messages in the tests rely on this, and a test with several phases
    // clears the capture between them.
    engine::LogCapture log;
};

TEST_F(AssetBoundleManagerTest, StartUpLoadsTheManifestThenEveryTemplateOfToolsAssetsThenAudio) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    EXPECT_EQ(manager.gameObject().Name(), "_ManagerGroup");
    // Getting the instance loads nothing by itself; the manifest appears only after
    // InitToolsAsset.
    EXPECT_EQ(manager.Manifest(), nullptr);
    int done = 0;
    InitToolsAsset(manager, done);
    EXPECT_EQ(done, 1);
    ASSERT_NE(manager.Manifest(), nullptr);
    EXPECT_THAT(manager.GetDependencies("audio").value(), ElementsAre("toolsassets"));
    EXPECT_TRUE(manager.IsBundleRecorded("toolsassets"));
    EXPECT_FALSE(manager.IsBundleRecorded("Linux")) << "the manifest bundle is not kept";
    for (const char* name : {"_uimaskpanel", "coverform", "pauseform"}) {
        auto stored = manager.LoadAsset<engine::Template>(name);
        ASSERT_NE(stored, nullptr) << name;
    }
    // The lower-case name finds the template, while the name inside its data keeps its capitals.
    EXPECT_EQ(manager.LoadAsset<engine::Template>("coverform")->Data().at("name"), "CoverForm");
    EXPECT_TRUE(log.Lines().empty());

    // This line holds whether or not start-up has already recorded "audio", because a recorded
    // name returns at once. Storing the clip with isCache is what lets the lookup by name alone
    // find the same object afterwards.
    manager.LoadAssetBoundle("audio");
    auto click = manager.LoadAsset<engine::AudioClipAsset>("audio", "click", true);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Name(), "click");
    EXPECT_EQ(manager.LoadAsset<engine::AudioClipAsset>("click"), click);

    // Only templates were stored from "toolsassets".
    EXPECT_EQ(manager.LoadAsset("readme"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The asset named \"readme\" is not loaded!"));
}

TEST_F(AssetBoundleManagerTest, ASecondInitToolsAssetReadsTheManifestAgainButDoesNotCallBack) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    int done = 0;
    InitToolsAsset(manager, done);
    auto manifest = engine::BundleManifest::Create({{"audio", {}}, {"toolsassets", {}}});
    ASSERT_TRUE(manifest) << manifest.Error();
    asset_test::WriteLyingBundle(Streaming() / "Linux", "Linux", "AssetBundleManifest.json", "manifest",
                                 manifest->ToJson());

    manager.InitToolsAsset([&done] { ++done; });
    FramesUntil([&] { return manager.GetDependencies("audio").value().empty(); });
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetBoundleManagerTest, ANameAlreadyRecordedReturnsAtOnceAlsoAfterAFailedLoad) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    std::vector<std::shared_ptr<engine::AssetBundle>> handled;
    const auto handler = [&handled](std::shared_ptr<engine::AssetBundle> ab) { handled.push_back(ab); };

    // The handler runs inside the first call, as no frame passes before the check. The second call
    // finds the name recorded and returns without calling the handler, so there is one entry and
    // not two.
    manager.LoadAssetBoundle("audio", handler);
    manager.LoadAssetBoundle("audio", handler);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], manager.LoadedBundle("audio"));

    manager.LoadAssetBoundle("missing", handler);
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1], nullptr) << "the handler hears of the failure";
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named missing is NULL!"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(StartsWith("asset bundle not loaded: " + (Streaming() / "missing").string())));
    // A good bundle now lies where the load failed, so a second attempt at the file would succeed.
    // That the handler count stays at 2 and the bundle stays null shows that the recorded failure
    // answers instead.
    asset_test::WriteBytes(Streaming() / "missing", asset_test::ReadBytes(Streaming() / "audio"));
    log.Clear();
    manager.LoadAssetBoundle("missing", handler);
    EXPECT_EQ(handled.size(), 2u) << "the file is not tried again";
    EXPECT_TRUE(manager.IsBundleRecorded("missing"));
    EXPECT_EQ(manager.LoadedBundle("missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // A name recorded without a bundle counts as not loaded for both kinds of asset request, and
    // each of them logs its own error.
    EXPECT_EQ(manager.LoadAsset("missing", "click", true), nullptr);
    EXPECT_EQ(manager.LoadAssets<engine::Asset>("missing", true), std::nullopt);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named \"missing\" is not loaded!",
                                                        "The assetboundle named \"missing\" is not loaded!"));
    // No check follows: the point is that unloading a name recorded with a null bundle returns
    // normally.
    manager.UnloadAsset("missing", true);
}

TEST_F(AssetBoundleManagerTest, WithoutIsCacheTheBundleIsAskedEachTimeWithItTheTableAnswers) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    manager.LoadAssetBoundle("audio");
    // The flag is false, so the bundle hands the clip out but the manager keeps no entry. The
    // lookup by name alone further down therefore finds nothing.
    ASSERT_NE(manager.LoadAsset<engine::AudioClipAsset>("audio", "click", false), nullptr);
    // Asked again as another type: the bundle is asked and has no such template.
    EXPECT_EQ(manager.LoadAsset<engine::Template>("audio", "click", false), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The asset named \"click\" is NULL!"));
    EXPECT_EQ(manager.LoadAsset<engine::AudioClipAsset>("click"), nullptr) << "nothing was stored";

    log.Clear();
    auto stored = manager.LoadAsset<engine::AudioClipAsset>("audio", "click", true);
    ASSERT_NE(stored, nullptr);
    // The flag decides only whether an asset gets stored; a stored one is found with either value.
    // The silence in the next checks tells the two sources apart: a bundle asked in vain logs "is
    // NULL!", as above, while a table entry of the wrong type gives null without a message.
    EXPECT_EQ(manager.LoadAsset<engine::AudioClipAsset>("audio", "click", false), stored);
    // A stored asset of another type: null without a message, in both forms.
    EXPECT_EQ(manager.LoadAsset<engine::Template>("audio", "click", true), nullptr);
    EXPECT_EQ(manager.LoadAsset<engine::Template>("click"), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(manager.LoadAsset("audio", "nothing", true), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The asset named \"nothing\" is NULL!"));
}

TEST_F(AssetBoundleManagerTest, NameOnlyLookupSearchesTheTablesInTheOrderTheyWereMade) {
    // The same file under a second name gives two bundles with equal asset names, so a lookup by
    // name alone has two candidates. The expected winner, "toolscopy", sorts after "toolsassets",
    // so an alphabetical search would give the other answer.
    fs::copy_file(Streaming() / "toolsassets", Streaming() / "toolscopy");
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    // Asking an unloaded bundle for an asset makes its table before the request fails. This empty
    // table is then the first in the order, and the later lookups must pass over it to reach
    // "toolscopy".
    EXPECT_EQ(manager.LoadAsset("never", "CoverForm", true), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named \"never\" is not loaded!"));
    EXPECT_TRUE(manager.HasAssetTable("never")) << "an empty table stays behind";

    manager.LoadAssetBoundle("toolscopy");
    manager.LoadAssetBoundle("toolsassets");
    auto fromCopy = manager.LoadAsset<engine::Template>("toolscopy", "CoverForm", true);
    auto fromTools = manager.LoadAsset<engine::Template>("toolsassets", "CoverForm", true);
    ASSERT_NE(fromCopy, nullptr);
    ASSERT_NE(fromTools, nullptr);
    // Without this check the next one would prove nothing, since it could not tell from which
    // table the template came.
    ASSERT_NE(fromCopy, fromTools);
    EXPECT_EQ(manager.LoadAsset<engine::Template>("CoverForm"), fromCopy);

    // The first table with the name decides, even when its asset is of another type.
    auto note = manager.LoadAsset<engine::TextAsset>("toolscopy", "readme", true);
    ASSERT_NE(note, nullptr);
    // The result is not needed; the call only puts a "readme" into the second table too, so that
    // the order of the tables matters for this name as well.
    manager.LoadAsset<engine::TextAsset>("toolsassets", "readme", true);
    EXPECT_EQ(manager.LoadAsset<engine::Template>("readme"), nullptr);
    EXPECT_EQ(manager.LoadAsset("readme"), note);
    // The single error is the one for "never" at the start. The lookup of "readme" as a Template
    // added none.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(AssetBoundleManagerTest, LoadAssetsGivesEveryAssetOfTheTypeInBundleOrder) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    manager.LoadAssetBoundle("toolsassets");
    // The type parameter filters the bundle: of its four assets named in this test, one is a text
    // and three are templates.
    auto texts = manager.LoadAssets<engine::TextAsset>("toolsassets", false);
    ASSERT_TRUE(texts.has_value());
    ASSERT_EQ(texts->size(), 1u);
    EXPECT_EQ(texts->front()->Name(), "readme");
    EXPECT_EQ(manager.LoadAsset("readme"), nullptr) << "not stored without isCache";

    auto templates = manager.LoadAssets<engine::Template>("toolsassets", true);
    ASSERT_TRUE(templates.has_value());
    std::vector<std::string> names;
    for (const auto& form : *templates) {
        names.push_back(form->Name());
    }
    EXPECT_THAT(names, ElementsAre("_uimaskpanel", "CoverForm", "PauseForm"));
    // LoadAssets with isCache stores what it returns under names that the lookup can find, so the
    // last template of the list, PauseForm, comes back as the same object.
    EXPECT_EQ(manager.LoadAsset<engine::Template>("pauseform"), templates->back());
    // A loaded bundle without an asset of the type gives a list that is present but empty. The
    // value std::nullopt is kept for requests that cannot be made, such as an empty name or a
    // bundle that is not loaded.
    EXPECT_TRUE(manager.LoadAssets<engine::AudioClipAsset>("toolsassets", true).value().empty());
}

TEST_F(AssetBoundleManagerTest, UnloadingEmptiesTheTableAndUnloadsTheBundleWithOrWithoutItsObjects) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    manager.LoadAssetBoundle("audio");
    manager.LoadAssetBoundle("toolsassets");

    // Loading a bundle makes no asset table, and unloading goes by the table, so this call leaves
    // the bundle loaded. The two LoadAsset calls below make the tables that the later unloads
    // need.
    manager.UnloadAsset("audio", true);
    EXPECT_TRUE(manager.LoadedBundle("audio")->isLoaded()) << "no table yet: nothing happens";

    auto click = manager.LoadAsset<engine::AudioClipAsset>("audio", "click", true);
    auto cover = manager.LoadAsset<engine::Template>("toolsassets", "coverform", true);
    ASSERT_NE(click, nullptr);
    ASSERT_NE(cover, nullptr);
    // The first flag also destroys the objects loaded from the bundle, and the second, off here,
    // releases unused assets. The name "unknown" has no table and is passed over without a
    // message.
    manager.UnloadAssets({"audio", "unknown"}, true, false);
    EXPECT_FALSE(manager.LoadedBundle("audio")->isLoaded());
    EXPECT_TRUE(manager.IsBundleRecorded("audio"));
    EXPECT_TRUE(manager.HasAssetTable("audio"));
    // The test still holds its pointer to the clip, so the pointer is not null; IsAlive is what
    // tells that the asset behind it has been unloaded. The bundle's record and its emptied table
    // both remain.
    EXPECT_FALSE(engine::AssetMemory::IsAlive(click));
    EXPECT_EQ(manager.LoadAsset("click"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The asset named \"click\" is not loaded!"));

    // The template is loaded without being stored and held only weakly, so neither this test nor
    // the manager's table keeps it. It is the counterpart to cover, which the test holds with a
    // shared pointer.
    std::weak_ptr<engine::Template> pause =
        manager.LoadAsset<engine::Template>("toolsassets", "PauseForm", false);
    // The flags are the other way round: loaded objects stay, but unused ones are released. So
    // cover survives and pause does not, and "coverform" is gone from the table although the
    // object itself still lives.
    manager.UnloadAssets({"toolsassets"}, false, true);
    EXPECT_TRUE(engine::AssetMemory::IsAlive(cover)) << "kept by this test";
    EXPECT_TRUE(pause.expired()) << "released as unused";
    EXPECT_EQ(manager.LoadAsset("coverform"), nullptr);
}

TEST_F(AssetBoundleManagerTest, PlatformNamesAndBundleFolderPaths) {
    // These folders need not exist, because the two functions tested here only put strings
    // together.
    engine::Application::SetStreamingAssetsPath("/data/Streaming");
    engine::Application::SetPersistentDataPath("/save");
    using engine::RuntimePlatform;
    const std::tuple<RuntimePlatform, const char*, const char*> cases[] = {
        {RuntimePlatform::WindowsPlayer, "Windows", "file:///data/Streaming/Windows"},
        {RuntimePlatform::WindowsEditor, "Windows", "file:///data/Streaming/Windows"},
        {RuntimePlatform::LinuxPlayer, "Linux", "file:///data/Streaming/Linux"},
        {RuntimePlatform::LinuxEditor, "Linux", "file:///data/Streaming/Linux"},
        {RuntimePlatform::IPhonePlayer, "IPhone", "/save/IPhone/Raw/"},
        {RuntimePlatform::Android, "Android", "jar:file:///save/Android"},
        {RuntimePlatform::OSXPlayer, "", ""},
        {RuntimePlatform::WebGLPlayer, "", ""},
    };
    for (const auto& [platform, name, path] : cases) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(AssetBoundleManager::GetPlatformName(), name);
        EXPECT_EQ(AssetBoundleManager::GetWWWPath(), path);
    }
}

TEST_F(AssetBoundleManagerTest, APlatformWithoutANameFindsNoManifest) {
    engine::Application::SetPlatform(engine::RuntimePlatform::OSXPlayer);
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    int done = 0;
    manager.InitToolsAsset([&done] { ++done; });
    // The callback does not come in this case, so the error is what the test can wait for. Settle
    // then gives a start-up that wrongly went on the time to call back or to record "toolsassets".
    FramesUntil([&] { return !log.Texts(LogLevel::Error).empty(); });
    Settle();
    // The manifest bundle is named after the platform. With an empty platform name the message has
    // two spaces in a row, and the requested path ends in the slash after the streaming folder.
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The AssetBundleManifest named  is NULL!"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(StartsWith("asset bundle request \"" + Streaming().string() + "/\" failed: ")));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(manager.Manifest(), nullptr);
    EXPECT_FALSE(manager.IsBundleRecorded("toolsassets"));
    EXPECT_EQ(manager.GetDependencies("audio"), std::nullopt);
}

// One way of spoiling a start-up file. The text in what becomes the end of the test's name, so it
// must be unique and hold only letters, digits and underscores. The function in write gets the
// path of the file to spoil, and errors is the full list of expected errors in order.
struct BadBundle {
    const char* what;
    const char* file;
    std::function<void(const fs::path& file)> write;
    std::vector<std::string> errors;
};

class AssetBoundleManagerBadFileTest : public AssetBoundleManagerTest,
                                       public ::testing::WithParamInterface<BadBundle> {};

TEST_P(AssetBoundleManagerBadFileTest, StartUpLogsTheErrorAndStops) {
    // The file is spoiled after SetUp has made new copies and before start-up reads them, so one
    // case does not affect the next.
    GetParam().write(Streaming() / GetParam().file);
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    int done = 0;
    manager.InitToolsAsset([&done] { ++done; });
    FramesUntil([&] { return !log.Texts(LogLevel::Error).empty(); });
    Settle();
    EXPECT_EQ(done, 0);
    // The whole list is compared, so an error from a later step would fail the test too: start-up
    // must stop at the first bundle it cannot load.
    EXPECT_EQ(log.Texts(LogLevel::Error), GetParam().errors);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << "the reason";
}

// Keeps the first two thirds, rounded down: a file of 100 bytes becomes one of 66. The beginning
// stays intact, so the load has to notice that the end is absent.
const auto kCut = [](const fs::path& file) {
    const std::string bytes = asset_test::ReadBytes(file);
    asset_test::WriteBytes(file, bytes.substr(0, bytes.size() * 2 / 3));
};
// Inverts the second quarter and keeps the size: in a file of 100 bytes, bytes 25 to 49 change.
// Inverting makes every byte in that range differ from before, whatever its value was.
const auto kDamaged = [](const fs::path& file) {
    std::string bytes = asset_test::ReadBytes(file);
    for (std::size_t i = bytes.size() / 4; i < bytes.size() / 2; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    asset_test::WriteBytes(file, bytes);
};
const auto kGone = [](const fs::path& file) { fs::remove(file); };

INSTANTIATE_TEST_SUITE_P(
    Files, AssetBoundleManagerBadFileTest,
    ::testing::Values(
        BadBundle{"missing_tools", "toolsassets", kGone, {"The assetboundle named toolsassets is NULL!"}},
        BadBundle{"cut_tools", "toolsassets", kCut, {"The assetboundle named toolsassets is NULL!"}},
        BadBundle{"damaged_tools", "toolsassets", kDamaged, {"The assetboundle named toolsassets is NULL!"}},
        BadBundle{"missing_manifest", "Linux", kGone, {"The AssetBundleManifest named Linux is NULL!"}},
        BadBundle{"cut_manifest", "Linux", kCut, {"The AssetBundleManifest named Linux is NULL!"}},
        BadBundle{"damaged_manifest", "Linux", kDamaged, {"The AssetBundleManifest named Linux is NULL!"}}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(AssetBoundleManagerTest, AManifestBundleWithoutAManifestSaysSoAndStartUpGoesOn) {
    const auto manifestOfAnotherKind = [&](const std::string& type, const std::string& bytes) {
        asset_test::WriteLyingBundle(Streaming() / "Linux", "Linux", "AssetBundleManifest.json", type, bytes);
    };
    // The first case has the right entry name but the wrong asset type; the second has the right
    // type, but its JSON is not a manifest. Both bundles can be opened, which sets them apart from
    // the bad files above.
    const std::pair<std::string, std::string> cases[] = {{"text", "not a manifest"},
                                                         {"manifest", "{\"x\": 1}"}};
    for (const auto& [type, bytes] : cases) {
        SCOPED_TRACE(type);
        // Each round needs a manager that has not started up yet, since a second InitToolsAsset on
        // the same one does not call back and the helper would wait in vain.
        engine::World::Get().Reset();
        log.Clear();
        manifestOfAnotherKind(type, bytes);
        AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
        int done = 0;
        // The helper returns only after the callback, so this also shows that start-up is
        // completed without a manifest, unlike when the manifest bundle cannot be loaded at all.
        InitToolsAsset(manager, done);
        EXPECT_EQ(manager.Manifest(), nullptr);
        EXPECT_THAT(log.Texts(LogLevel::Error),
                    ElementsAre("The AssetBundleManifest named Linux holds no asset bundle manifest!"));
    }
}

TEST_F(AssetBoundleManagerTest, BundleNamesThatLeaveTheStreamingFolderAreRefused) {
    // A good bundle outside the folder makes the first name one that would load if it were simply
    // joined to the path. The refusal is thus due to the name and not to an absent file.
    asset_test::WriteBytes(scratch.Path() / "outside", asset_test::ReadBytes(Streaming() / "audio"));
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    bool handled = false;
    for (const char* name : {"../outside", "sub/audio", "sub\\audio", "..", ".", "/etc/hostname"}) {
        log.Clear();
        manager.LoadAssetBoundle(name, [&handled](auto) { handled = true; });
        // No frame runs before the log is checked, so the routine must refuse the name in its
        // first step. A refused name is not recorded and its handler is not called, whereas a
        // valid name whose file fails to load has both.
        manager.StartRoutine(manager.LoadAssetBoundleAsync(name, [&handled](auto) { handled = true; }));
        const std::string error = std::string("The assetboundle named \"") + name +
                                  "\" is not a file name of the streaming-assets folder!";
        EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(error, error));
        EXPECT_FALSE(manager.IsBundleRecorded(name));
    }
    EXPECT_FALSE(handled);
}

TEST_F(AssetBoundleManagerTest, EmptyNamesAreRefusedWithTheirMessages) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    bool handled = false;
    manager.LoadAssetBoundle("", [&handled](auto) { handled = true; });
    manager.StartRoutine(manager.LoadAssetBoundleAsync("", [&handled](auto) { handled = true; }));
    EXPECT_EQ(manager.LoadAsset("", "click", true), nullptr);
    EXPECT_EQ(manager.LoadAsset("audio", "", true), nullptr);
    EXPECT_EQ(manager.LoadAssets<engine::Asset>("", true), std::nullopt);
    EXPECT_EQ(manager.GetDependencies(""), std::nullopt);
    EXPECT_FALSE(handled);
    // One message for each call above, in the same order. The last has two spaces in a row, where
    // the empty name was put in.
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("The name of assetboundle is NULL or EMPTY!",
                            "The name of assetboundle is NULL or EMPTY!",
                            "AbName or/and AssetName is NULL or EMPTY!",
                            "AbName or/and AssetName is NULL or EMPTY!", "AbName is NULL or EMPTY!",
                            "The assetboundle named  is NULL or EMPTY"));
    // The empty asset name is refused before a table is made, unlike a request to a bundle that is
    // not loaded, which leaves an empty one behind.
    EXPECT_FALSE(manager.HasAssetTable("audio"));
}

TEST_F(AssetBoundleManagerTest, DependenciesNeedTheManifest) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    EXPECT_EQ(manager.GetDependencies("audio"), std::nullopt);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named audio is NULL or EMPTY"));
    int done = 0;
    InitToolsAsset(manager, done);
    log.Clear();
    // With the manifest there, an empty name still logs the error but gives an empty list instead
    // of std::nullopt. For "toolsassets" the empty list is the true answer and comes without a
    // message.
    EXPECT_THAT(manager.GetDependencies("").value(), IsEmpty());
    EXPECT_THAT(manager.GetDependencies("toolsassets").value(), IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named  is NULL or EMPTY"));
}

TEST_F(AssetBoundleManagerTest, AsynchronousLoadsKeepOneBundlePerName) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    std::vector<std::shared_ptr<engine::AssetBundle>> handled;
    const auto handler = [&handled](std::shared_ptr<engine::AssetBundle> ab) { handled.push_back(ab); };
    // Both routines start before a frame has run, so the second begins while the first is still
    // loading. Each calls its handler, and both must receive the same bundle. A third call, made
    // once the name is recorded, ends without calling its handler.
    manager.StartRoutine(manager.LoadAssetBoundleAsync("audio", handler));
    manager.StartRoutine(manager.LoadAssetBoundleAsync("audio", handler));
    FramesUntil([&handled] { return handled.size() == 2; });
    ASSERT_NE(handled[0], nullptr);
    EXPECT_EQ(handled[0], handled[1]);
    EXPECT_EQ(manager.LoadedBundle("audio"), handled[0]);
    manager.StartRoutine(manager.LoadAssetBoundleAsync("audio", handler));
    Settle();
    EXPECT_EQ(handled.size(), 2u) << "recorded: the handler is not called";

    // The cut is made on a copy under a name not yet recorded, because a recorded name would not
    // be read from disk again.
    fs::copy_file(Streaming() / "audio", Streaming() / "cut");
    kCut(Streaming() / "cut");
    manager.StartRoutine(manager.LoadAssetBoundleAsync("cut", handler));
    FramesUntil([&handled] { return handled.size() == 3; });
    EXPECT_EQ(handled[2], nullptr);
    EXPECT_TRUE(manager.IsBundleRecorded("cut"));
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("The assetboundle named cut is NULL!"));
}

TEST_F(AssetBoundleManagerTest, WebRequestsHandTheBundleOverWithoutCaching) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    std::vector<std::shared_ptr<engine::AssetBundle>> handled;
    const auto handler = [&handled](std::shared_ptr<engine::AssetBundle> ab) { handled.push_back(ab); };
    const std::string url = "file://" + (Streaming() / "audio").string();
    manager.StartRoutine(manager.LoadAssetBundleWebRequest(url, "audio", handler));
    FramesUntil([&handled] { return handled.size() == 1; });
    ASSERT_NE(handled[0], nullptr);
    EXPECT_EQ(handled[0]->name(), "audio");
    EXPECT_FALSE(manager.IsBundleRecorded("audio"));

    const std::string missing = "file://" + (Streaming() / "nothing").string();
    manager.StartRoutine(manager.LoadAssetBundleWebRequest(missing, "nothing", handler));
    // A failed web request does not call the handler, so the wait is on the error.
    // LoadAssetBoundleAsync differs here: it passes null to its handler.
    FramesUntil([&] { return !log.Texts(LogLevel::Error).empty(); });
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("The assetboundle named nothing is NULL! URL = \"" + missing + "\""));
}

TEST_F(AssetBoundleManagerTest, SceneDataFindsStoredAssetsThenBundlesThenResources) {
    AssetBoundleManager& manager = AssetBoundleManager::GetInstance();
    int done = 0;
    // Start-up stores only the templates of "toolsassets", which gives the three sources:
    // "coverform" is in a table, "readme" is in the loaded bundle but not stored, and "notes"
    // comes from the Resources folder.
    InitToolsAsset(manager, done);
    const engine::Json object = engine::Json::parse(R"({"name": "Holder", "components": [
        {"type": "Test.AssetHolder", "fields": {"form": "coverform", "note": "notes"}}]})");
    engine::GameObject* holder = engine::SceneData::BuildObject(object, nullptr, "test");
    ASSERT_NE(holder, nullptr);
    auto* assets = holder->GetComponent<AssetHolder>();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->form, manager.LoadAsset<engine::Template>("coverform"));
    ASSERT_NE(assets->note, nullptr);
    EXPECT_EQ(assets->note->text(), "plain notes");

    const engine::Json fromBundle = engine::Json::parse(R"({"name": "Other", "components": [
        {"type": "Test.AssetHolder", "fields": {"note": "readme"}}]})");
    auto* other = engine::SceneData::BuildObject(fromBundle, nullptr, "test")->GetComponent<AssetHolder>();
    ASSERT_NE(other->note, nullptr);
    EXPECT_EQ(other->note->text(), "the framework's templates");
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace TOOLS
