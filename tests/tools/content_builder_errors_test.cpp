// A broken content file stops the build with the file's name and the reason, and nothing is
// written.

#include "content_builder_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

namespace fs = std::filesystem;
using tools_test::FixturePath;
using tools_test::RunBuilder;

namespace {

// One row of the table below, made of string literals so the table needs no setup. `text` becomes
// a std::string on the way to disk, so what is written ends at the first NUL.
struct BrokenContent {
    const char* label;
    const char* file;   // written into a copy of the fixture content tree
    const char* text;   // what it is made to hold
    // Usually the same as `file`. It differs where the new file clashes with one already in the
    // fixture: adding click.ogg gets sounds/click.wav blamed.
    const char* blamed; // the file the error names, relative to the content tree; "" for none
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenContent. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const BrokenContent& broken, std::ostream* out) {
    *out << broken.label;
}

const BrokenContent kBrokenContent[] = {
    {"scene syntax", "scenes/BattleScene.json", "{\n  \"objects\": [\n}\n", "scenes/BattleScene.json",
     "JSON syntax error: parse error at line 3, column 1: syntax error while parsing value - unexpected '}'"},
    {"template syntax", "bundles/toolsassets/forms/PauseForm.json", "{\"name\": \"PauseForm\",}",
     "bundles/toolsassets/forms/PauseForm.json",
     "JSON syntax error: parse error at line 1, column 22: syntax error while parsing object key"},
    {"empty template", "bundles/toolsassets/Empty.json", "", "bundles/toolsassets/Empty.json",
     "JSON syntax error: parse error at line 1, column 1"},
    {"scene not an object", "scenes/List.json", "[1, 2]", "scenes/List.json",
     "a JSON object is expected at the top level"},
    {"scene member of the wrong type", "scenes/BattleScene.json",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "Title", "active": 1}]}]})",
     "scenes/BattleScene.json", R"(objects[0].children[0] "Title": "active" must be true or false)"},
    {"template member of the wrong type", "bundles/toolsassets/forms/PauseForm.json",
     R"({"name": "PauseForm", "components": [{"type": "TOOLS.BaseUIForm", "enabled": "yes"}]})",
     "bundles/toolsassets/forms/PauseForm.json",
     R"(object "PauseForm": components[0]: "enabled" must be true or false)"},
    {"scene not JSON", "scenes/notes.md", "# notes", "scenes/notes.md", "not a scene file (.json)"},
    {"resource syntax", "resources/Broken.json", "{\"a\": 1", "resources/Broken.json", "JSON syntax error"},
    {"image not PNG", "bundles/gameassets/broken.png", "not a png", "bundles/gameassets/broken.png",
     "not a PNG image"},
    {"clip not WAV", "bundles/audio/bad.wav", "RIFF0000AVI ", "bundles/audio/bad.wav", "not a WAV file"},
    {"clip not Ogg", "bundles/audio/bad.ogg", "ID3", "bundles/audio/bad.ogg", "not an Ogg file"},
    {"text not UTF-8", "bundles/gameassets/bad.txt", "ok \xc3\x28", "bundles/gameassets/bad.txt",
     "not UTF-8 text (bad byte at offset 3)"},
    {"unknown file type", "bundles/gameassets/logo.bmp", "BM", "bundles/gameassets/logo.bmp",
     "not an asset file (.json, .png, .wav, .ogg or .txt)"},
    {"short name twice", "bundles/audio/click.ogg", "OggS", "bundles/audio/sounds/click.wav",
     "another asset of the bundle is named \"click\" too"},
    {"catalogue name taken", "bundles/audio/catalog.json", "{}", "bundles/audio/catalog.json",
     "the name is reserved for the bundle's catalogue"},
    {"sprite sheet alone", "bundles/gameassets/ghost.sprite.json", "{\"cells\": []}",
     "bundles/gameassets/ghost.sprite.json", "a sprite sheet needs its image \"ghost.png\" beside it"},
    {"sprite cell outside", "bundles/gameassets/digits.sprite.json",
     "{\"cells\": [{\"x\": 15, \"y\": 0, \"w\": 10, \"h\": 8}]}", "bundles/gameassets/digits.sprite.json",
     "sprite cell 0 is empty or reaches outside the 20 x 8 image"},
    {"sprite cell negative", "bundles/gameassets/digits.sprite.json",
     "{\"cells\": [{\"x\": -1, \"y\": 0, \"w\": 1, \"h\": 1}]}", "bundles/gameassets/digits.sprite.json",
     "sprite cell 0 needs non-negative integers"},
    {"file beside the bundles", "bundles/loose.txt", "x", "bundles/loose.txt",
     "only bundle folders belong here, not files"},
    {"bundle named after the platform", "bundles/Linux/a.txt", "x", "",
     "bundle \"Linux\": the name is taken by the platform's manifest bundle"},
    {"dependency on no bundle", "manifest.json", "{\"dependencies\": {\"audio\": [\"nosuch\"]}}",
     "manifest.json", "bundle \"audio\" depends on \"nosuch\", which is not a bundle"},
    {"dependency of no bundle", "manifest.json", "{\"dependencies\": {\"nosuch\": []}}", "manifest.json",
     "\"nosuch\" is not a bundle"},
    {"dependency on itself", "manifest.json", "{\"dependencies\": {\"audio\": [\"audio\"]}}", "manifest.json",
     "bundle \"audio\" depends on itself"},
    {"manifest member unknown", "manifest.json", "{\"depends\": {}}", "manifest.json",
     "only an object \"dependencies\" belongs here, not \"depends\""},
};

// GoogleTest makes a new fixture object for each test, so a test can damage its content tree
// without another one seeing it.
class ContentBuilderErrorsTest : public ::testing::Test {
protected:
    // The copy keeps the fixtures in the source tree untouched. The scratch folder already exists
    // here, because members are constructed before SetUp runs.
    void SetUp() override { fs::copy(FixturePath("content"), Content(), fs::copy_options::recursive); }
    fs::path Content() const { return scratch_.Path() / "content"; }
    // Nothing here creates this folder, so finding it after a build means the builder made it.
    fs::path Data() const { return scratch_.Path() / "data"; }
    // No --platform is given, so the default "Linux" applies; the row about a bundle named after
    // the platform depends on that.
    tools_test::BuilderRun Build() {
        return RunBuilder({"--content", Content().string(), "--extra", FixturePath("extra").string(), "--out",
                           Data().string()});
    }

    tools_test::ScratchFolder scratch_;
};

// The parameter interface is mixed in beside the shared fixture, so the same setup serves both
// these cases and the plain TEST_F tests below.
class BrokenContentTest : public ContentBuilderErrorsTest,
                          public ::testing::WithParamInterface<BrokenContent> {};

// Runs once per table row: break one file, build, then check the exit code, the message and the
// absence of output.
TEST_P(BrokenContentTest, NamesTheFileAndTheReasonAndWritesNothing) {
    const BrokenContent& broken = GetParam();
    // WriteText also makes missing parent folders, which is how the bundles/Linux row gets its new
    // bundle.
    tools_test::WriteText(Content() / broken.file, broken.text);

    const tools_test::BuilderRun run = Build();
    EXPECT_EQ(run.exitCode, 1);
    // An empty `blamed` gives no prefix, so the reason must then follow "error: " directly.
    // Otherwise the full path and ": " stand between them.
    const std::string blamed = *broken.blamed ? (Content() / broken.blamed).string() + ": " : "";
    EXPECT_THAT(run.output, ::testing::HasSubstr("error: " + blamed + broken.reason));
    EXPECT_THAT(run.output, ::testing::HasSubstr("error: content build failed"));
    // The rest of the tree is still good content, so this holds only if the builder finds the
    // error before it creates the output folder.
    EXPECT_FALSE(fs::exists(Data()));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kBrokenContent),
                         [](const auto& testCase) {
                             std::string name;
                             for (const char* c = testCase.param.label; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// The two faults lie in different parts of the tree, a scene and a bundle, so the first must not
// keep the second from being checked.
TEST_F(ContentBuilderErrorsTest, ReportsEveryBrokenFileInOneRun) {
    tools_test::WriteText(Content() / "scenes/A.json", "{");
    tools_test::WriteText(Content() / "bundles/audio/b.wav", "");

    const tools_test::BuilderRun run = Build();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output,
                ::testing::HasSubstr((Content() / "scenes/A.json").string() + ": JSON syntax error"));
    EXPECT_THAT(run.output,
                ::testing::HasSubstr((Content() / "bundles/audio/b.wav").string() + ": not a WAV file"));
    // The count is exact: a further error anywhere in the fixture tree would fail this test too.
    EXPECT_THAT(run.output, ::testing::HasSubstr("content build failed: 2 error(s)"));
}

TEST_F(ContentBuilderErrorsTest, AMissingContentFolderIsAnError) {
    // "nothing" is never created in the scratch folder; the copy made by SetUp sits beside it,
    // unused.
    const tools_test::BuilderRun run =
        RunBuilder({"--content", (scratch_.Path() / "nothing").string(), "--out", Data().string()});
    // A missing folder counts as a failed build, with code 1, while an unusable command line gives
    // 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, ::testing::HasSubstr("the content folder does not exist"));
}

} // namespace
