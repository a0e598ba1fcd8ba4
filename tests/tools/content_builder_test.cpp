// Builds the fixture content tree and reads the result back the way the game will.

#include "content_builder_harness.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;
using tools_test::FixturePath;
using tools_test::ReadBytes;
using tools_test::RunBuilder;

namespace {

class ContentBuilderTest : public ::testing::Test {
protected:
    // The second --extra names a folder that does not exist. The tests expect this command line to
    // succeed, so a missing extra tree must not be an error.
    tools_test::BuilderRun Build() {
        return RunBuilder({"--content", FixturePath("content").string(), "--extra",
                           FixturePath("extra").string(), "--extra",
                           (scratch_.Path() / "no-such-generator").string(), "--out", Data().string(),
                           "--stamp", (scratch_.Path() / "content.stamp").string()});
    }
    fs::path Data() const { return scratch_.Path() / "data"; }

    std::optional<engine::BundleArchive> OpenBundle(const std::string& name) {
        engine::Result<engine::BundleArchive> opened =
            engine::BundleArchive::OpenFile(Data() / "StreamingAssets" / name);
        EXPECT_EQ(opened.Error(), "");
        if (!opened) {
            return std::nullopt;
        }
        return *std::move(opened);
    }

    tools_test::ScratchFolder scratch_;
};

// Paths are relative to `folder` with forward slashes, and the set sorts them, so the checks do
// not depend on the order in which the disk lists files. The iterator throws when the folder is
// missing, which fails the test.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    return names;
}

TEST_F(ContentBuilderTest, PacksEveryBundleAndCopiesScenesAndResources) {
    const tools_test::BuilderRun run = Build();
    // Stops here on failure and shows the builder's output, since the later checks would only
    // report missing files.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(scratch_.Path() / "content.stamp"));

    // The set orders by byte value, so the capital in "Linux" puts it before the lower-case names.
    EXPECT_THAT(FileNames(Data() / "StreamingAssets"),
                ::testing::ElementsAre("Linux", "audio", "gameassets", "toolsassets"));
    EXPECT_THAT(FileNames(Data() / "Scenes"), ::testing::ElementsAre("CoverScene.json"));
    EXPECT_THAT(FileNames(Data() / "Resources"), ::testing::ElementsAre("AdmobUnitIdSettings.json"));
    // Scenes and resources must arrive byte for byte, not reformatted on the way.
    EXPECT_EQ(ReadBytes(Data() / "Scenes/CoverScene.json"),
              ReadBytes(FixturePath("content/scenes/CoverScene.json")));
    EXPECT_EQ(ReadBytes(Data() / "Resources/AdmobUnitIdSettings.json"),
              ReadBytes(FixturePath("content/resources/AdmobUnitIdSettings.json")));
}

TEST_F(ContentBuilderTest, BundlesHoldTheFilesAtTheirPathsWithTypesAndShortNames) {
    ASSERT_EQ(Build().exitCode, 0);

    const auto tools = OpenBundle("toolsassets");
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->Name(), "toolsassets");
    EXPECT_THAT(tools->AssetPaths(), ::testing::ElementsAre("_uimaskpanel.json", "forms/CoverForm.json"));
    const engine::BundleAsset* form = tools->FindByShortName("CoverForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->path, "forms/CoverForm.json");
    EXPECT_EQ(form->type, engine::BundleAssetType::Template);
    EXPECT_EQ(tools->Read(form->path),
              ReadBytes(FixturePath("content/bundles/toolsassets/forms/CoverForm.json")));

    // The extra tree adds files and replaces the one at the same path.
    const auto game = OpenBundle("gameassets");
    ASSERT_TRUE(game);
    EXPECT_THAT(game->AssetPaths(),
                ::testing::ElementsAre("board.png", "digits.png", "hint.txt", "tile.png"));
    const engine::BundleAsset* board = game->Find("board.png");
    const engine::BundleAsset* hint = game->Find("hint.txt");
    const engine::BundleAsset* tile = game->FindByShortName("tile");
    ASSERT_TRUE(board && hint && tile);
    EXPECT_EQ(game->Read(board->path), ReadBytes(FixturePath("extra/gameassets/board.png")));
    EXPECT_EQ(hint->type, engine::BundleAssetType::Text);
    EXPECT_TRUE(tile->spriteSheet.is_null());

    const engine::BundleAsset* digits = game->FindByShortName("digits");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->type, engine::BundleAssetType::Texture);
    EXPECT_THAT(digits->spriteCells,
                ::testing::ElementsAre(engine::SpriteCell{.x = 0, .y = 0, .w = 10, .h = 8},
                                       engine::SpriteCell{.x = 10, .y = 0, .w = 10, .h = 8}));
    EXPECT_EQ(digits->spriteSheet.at("border"), nlohmann::json::parse("[1, 1, 1, 1]"));

    const auto audio = OpenBundle("audio");
    ASSERT_TRUE(audio);
    EXPECT_THAT(audio->AssetPaths(), ::testing::ElementsAre("music.wav", "sounds/click.wav"));
    const engine::BundleAsset* click = audio->FindByShortName("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->type, engine::BundleAssetType::Audio);
}

TEST_F(ContentBuilderTest, ManifestBundleListsEveryBundleWithItsDependencies) {
    ASSERT_EQ(Build().exitCode, 0);
    const auto platform = OpenBundle("Linux");
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->Name(), "Linux");
    const engine::BundleAsset* asset = platform->FindByShortName("AssetBundleManifest");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->type, engine::BundleAssetType::Manifest);

    const engine::Result<engine::BundleManifest> parsed =
        engine::BundleManifest::Parse(*platform->Read(asset->path));
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_THAT(parsed->Bundles(), ::testing::ElementsAre("audio", "gameassets", "toolsassets"));
    EXPECT_THAT(parsed->AllDependencies("toolsassets"), ::testing::ElementsAre("gameassets", "audio"));
    EXPECT_THAT(parsed->AllDependencies("audio"), ::testing::IsEmpty());
}

// Builds twice into the same folder, with stray files planted in between.
TEST_F(ContentBuilderTest, RebuildingGivesTheSameBytesAndDropsWhatTheContentNoLongerHas) {
    ASSERT_EQ(Build().exitCode, 0);
    // Held in memory because the second build writes to the same path.
    const auto first = ReadBytes(Data() / "StreamingAssets/gameassets");
    // Neither file has a counterpart in the content tree, so the second build has to remove both,
    // from the bundles as well as from the scenes.
    tools_test::WriteText(Data() / "StreamingAssets/removedbundle", "stale");
    tools_test::WriteText(Data() / "Scenes/RemovedScene.json", "{}");

    ASSERT_EQ(Build().exitCode, 0);
    EXPECT_EQ(ReadBytes(Data() / "StreamingAssets/gameassets"), first);
    EXPECT_FALSE(fs::exists(Data() / "StreamingAssets/removedbundle"));
    EXPECT_FALSE(fs::exists(Data() / "Scenes/RemovedScene.json"));
}

// A command line the builder cannot use gets one line saying why and exit code 2, before anything
// is read; --help lists the flags of its table.
TEST(ContentBuilderCommandLine, RefusesACommandLineItCannotUseInOneLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--content", "c"}, "error: --content and --out are required\n"},
        {{"--content", "c", "--out"}, "error: --out needs a value\n"},
        {{"--content", "c", "--out", "o", "--platform", "../Linux"},
         "error: --platform needs a name that can be a file name\n"},
        {{"content", "out"}, "error: unknown option 'content' (see --help)\n"},
    };
    for (const auto& [args, output] : cases) {
        const tools_test::BuilderRun run = RunBuilder(args);
        EXPECT_EQ(run.exitCode, 2) << output;
        EXPECT_EQ(run.output, output);
    }
    const tools_test::BuilderRun help = RunBuilder({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--content DIR", "--out DIR", "--extra DIR", "--extra-resources DIR",
                             "--platform NAME", "--stamp FILE"}) {
        EXPECT_THAT(help.output, ::testing::HasSubstr(std::string("\n  ") + flag)) << flag;
    }
}

} // namespace
