// The bundle reader on archives made here: sound ones, ones whose catalogue lies, and damaged ones.

#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_archive_zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::BundleArchive;
using engine::Result;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// One archive member. Its bytes must stay alive until the archive is closed, because MakeZip hands
// libzip a pointer to them and not a copy.
struct Entry {
    std::string name;
    std::string bytes;
};

// A zip archive of the entries, in order, all deflated.
std::vector<std::uint8_t> MakeZip(const std::vector<Entry>& entries) {
    engine::zip::ZipWriter writer;
    for (const Entry& entry : entries) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry.bytes.data());
        const engine::Result<void> added =
            writer.Add(entry.name, {bytes, entry.bytes.size()}, engine::zip::ZipWriter::Method::Deflated);
        EXPECT_TRUE(added) << added.Error();
    }
    return std::move(writer).Finish();
}

// The first bytes of a PNG: signature and a header chunk giving the size.
std::string PngStart(std::uint8_t width, std::uint8_t height) {
    // The array holds zero bytes, so the length is taken from sizeof, less the closing zero of the
    // literal. Building the string from the bare pointer would stop at the first zero.
    const char start[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    std::string bytes(start, sizeof start - 1);
    // PNG sizes are four bytes, highest first, so a width of 20 becomes 0, 0, 0, 20. One byte for
    // each side limits these images to 255 pixels. The result is 29 bytes long: 16 up to the chunk
    // name and 13 of header data.
    bytes += std::string("\0\0\0", 3) + static_cast<char>(width) + std::string("\0\0\0", 3) +
             static_cast<char>(height) + std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// Builds one catalogue line. The size is passed in and not measured, so a caller may give one that
// does not match the file.
nlohmann::json Line(const std::string& path, const std::string& type, std::size_t size) {
    return {{"path", path}, {"type", type}, {"size", size}};
}

// A sound bundle, as the content builder makes it; each bad case below spoils one thing.
struct SampleBundle {
    // Kept apart from the files so that a case can change one and leave the other as it was. It
    // becomes text when the archive is made, after the spoiling.
    nlohmann::json catalog;
    std::vector<Entry> files;

    // The order of the files matters: the bad cases address them by index, 0 for the form, 1 for
    // the clip, 2 for the picture and 3 for the empty text.
    SampleBundle() {
        files = {{"forms/CoverForm.json", R"({"name": "CoverForm"})"},
                 {"sounds/click.wav", "RIFF0000WAVEfmt "},
                 {"digits.png", PngStart(20, 8)},
                 {"empty.txt", ""}};
        nlohmann::json lines = nlohmann::json::array();
        for (const char* type : {"template", "audio", "texture", "text"}) {
            // The number of lines made so far is the index of the next file, which pairs the types
            // with the files in order. The two lists must therefore stay equally long.
            const Entry& file = files[lines.size()];
            lines.push_back(Line(file.name, type, file.bytes.size()));
        }
        // Two cells of 10 x 8 side by side exactly fill the 20 x 8 picture, so widening the second
        // by one pixel is enough to leave it.
        lines[2]["sprite"] = {
            {"cells",
             {{{"x", 0}, {"y", 0}, {"w", 10}, {"h", 8}}, {{"x", 10}, {"y", 0}, {"w", 10}, {"h", 8}}}},
            {"border", 2}};
        catalog = {{"bundle", "sample"}, {"formatVersion", 1}, {"assets", lines}};
    }

    std::vector<std::uint8_t> Zip() const {
        std::vector<Entry> entries{{"catalog.json", catalog.dump()}};
        entries.insert(entries.end(), files.begin(), files.end());
        return MakeZip(entries);
    }
};

Result<BundleArchive> Open(const std::vector<std::uint8_t>& bytes) {
    return BundleArchive::OpenBytes(bytes, "sample");
}

TEST(BundleArchive, ReadsTheAssetsOfASoundBundle) {
    const Result<BundleArchive> opened = Open(SampleBundle().Zip());
    ASSERT_TRUE(opened) << opened.Error();
    const BundleArchive& bundle = *opened;

    EXPECT_EQ(bundle.Name(), "sample");
    EXPECT_THAT(bundle.AssetPaths(),
                ElementsAre("forms/CoverForm.json", "sounds/click.wav", "digits.png", "empty.txt"));

    const engine::BundleAsset* form = bundle.FindByShortName("CoverForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, bundle.Find("forms/CoverForm.json"));
    EXPECT_EQ(form->type, engine::BundleAssetType::Template);
    const auto formBytes = bundle.Read("forms/CoverForm.json");
    ASSERT_TRUE(formBytes);
    EXPECT_EQ(std::string(formBytes->begin(), formBytes->end()), R"({"name": "CoverForm"})");
    EXPECT_EQ(form->size, formBytes->size());

    const engine::BundleAsset* digits = bundle.FindByShortName("digits");
    ASSERT_NE(digits, nullptr);
    EXPECT_THAT(digits->spriteCells, ElementsAre(engine::SpriteCell{.x = 0, .y = 0, .w = 10, .h = 8},
                                                 engine::SpriteCell{.x = 10, .y = 0, .w = 10, .h = 8}));
    EXPECT_EQ(digits->spriteSheet.at("border"), 2);

    const auto empty = bundle.Read("empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(bundle.Read("click.wav"), std::nullopt); // a short name is not a path
    EXPECT_EQ(bundle.Find("sounds/click"), nullptr);
    EXPECT_EQ(bundle.FindByShortName("sounds/click"), nullptr);
}

TEST(BundleArchive, OpensAFileAndNamesItInErrors) {
    const fs::path folder = fs::temp_directory_path() / ("bundle_archive_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto bytes = SampleBundle().Zip();
    std::ofstream(folder / "sample", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const Result<BundleArchive> opened = BundleArchive::OpenFile(folder / "sample");
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(opened->Assets().size(), 4u);
    // Assets are read from the open file when asked for; a bundle reads only its own.
    const engine::BundleAsset& form = *opened->Find("forms/CoverForm.json");
    const Result<std::vector<std::uint8_t>> formBytes = opened->Read(form);
    ASSERT_TRUE(formBytes) << formBytes.Error();
    EXPECT_EQ(std::string(formBytes->begin(), formBytes->end()), R"({"name": "CoverForm"})");
    const Result<BundleArchive> other = BundleArchive::OpenFile(folder / "sample");
    ASSERT_TRUE(other) << other.Error();
    const Result<std::vector<std::uint8_t>> fromOther = other->Read(form);
    EXPECT_FALSE(fromOther);
    EXPECT_EQ(fromOther.Error(), "\"forms/CoverForm.json\" is not an asset of this bundle");

    const Result<BundleArchive> missing = BundleArchive::OpenFile(folder / "audio");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.Error(), StartsWith((folder / "audio").string() + ": cannot be read"));
    const Result<BundleArchive> directory = BundleArchive::OpenFile(folder);
    EXPECT_FALSE(directory);
    EXPECT_THAT(directory.Error(), StartsWith(folder.string() + ": cannot be read"));
    fs::remove_all(folder);
}

// A bundle reads from its open file when asked: a file rewritten in place since then no longer
// reads, while one replaced by another file (as an update installs it) still reads as opened.
TEST(BundleArchive, ReadFailsOnceItsFileChangedInPlace) {
    const fs::path folder =
        fs::temp_directory_path() / ("bundle_archive_change_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto write = [&folder](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const auto bytes = SampleBundle().Zip();
    write("sample", bytes);
    const Result<BundleArchive> replaced = BundleArchive::OpenFile(folder / "sample");
    ASSERT_TRUE(replaced) << replaced.Error();
    write("other", {bytes.begin(), bytes.begin() + 10});
    fs::rename(folder / "other", folder / "sample");
    EXPECT_EQ(replaced->Read("forms/CoverForm.json").value_or(std::vector<std::uint8_t>{}).size(), 21u);

    write("sample", bytes);
    const Result<BundleArchive> rewritten = BundleArchive::OpenFile(folder / "sample");
    ASSERT_TRUE(rewritten) << rewritten.Error();
    SampleBundle changed;
    changed.files[0].bytes = R"({"name": "CoverFormer"})";
    write("sample", changed.Zip());
    const Result<std::vector<std::uint8_t>> read = rewritten->Read(*rewritten->Find("forms/CoverForm.json"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error(),
              "\"forms/CoverForm.json\" cannot be read: the file changed since the bundle was opened");
    fs::remove_all(folder);
}

// One way to spoil the sample. The label also becomes the test's name, and the error need only be
// a part of the message.
struct BadBundle {
    const char* label;
    std::function<void(SampleBundle&)> spoil;
    const char* error;
};

// GoogleTest finds this by argument-dependent look-up and prints the label where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const BadBundle& bad, std::ostream* out) {
    *out << bad.label;
}

// Returns a reference into the catalogue, so that a case can change the line in place. It must run
// while "assets" is still an array that has the index.
nlohmann::json& Asset(SampleBundle& bundle, std::size_t i) {
    return bundle.catalog["assets"][i];
}

const BadBundle kBadBundles[] = {
    {"entry missing", [](SampleBundle& b) { b.files.erase(b.files.begin() + 1); },
     "the catalogue lists \"sounds/click.wav\", which the archive does not hold"},
    {"size lies", [](SampleBundle& b) { Asset(b, 0)["size"] = 3; },
     "the catalogue gives \"forms/CoverForm.json\" 3 bytes, the archive holds 21"},
    {"type unknown", [](SampleBundle& b) { Asset(b, 1)["type"] = "video"; },
     "\"sounds/click.wav\" has no known asset type"},
    {"type missing", [](SampleBundle& b) { Asset(b, 1).erase("type"); }, "has no known asset type"},
    {"entry not listed",
     [](SampleBundle& b) {
         b.files.push_back({"extra.txt", "x"});
     },
     "the archive holds \"extra.txt\", which the catalogue does not list"},
    {"entry twice", [](SampleBundle& b) { b.files.push_back(b.files[0]); },
     "the archive holds \"forms/CoverForm.json\" twice"},
    {"entry escapes",
     [](SampleBundle& b) {
         b.files.push_back({"../../evil.txt", "x"});
     },
     "the archive holds \"../../evil.txt\", which the catalogue does not list"},
    {"path with dot-dot", [](SampleBundle& b) { Asset(b, 3)["path"] = "../empty.txt"; },
     "catalogue asset 3 has the unsafe path \"../empty.txt\""},
    {"absolute path", [](SampleBundle& b) { Asset(b, 3)["path"] = "/etc/passwd"; },
     "has the unsafe path \"/etc/passwd\""},
    {"backslash path", [](SampleBundle& b) { Asset(b, 3)["path"] = "a\\..\\b.txt"; }, "has the unsafe path"},
    {"empty segment", [](SampleBundle& b) { Asset(b, 3)["path"] = "a//b.txt"; }, "has the unsafe path"},
    {"dot segment", [](SampleBundle& b) { Asset(b, 3)["path"] = "./empty.txt"; }, "has the unsafe path"},
    {"catalogue as asset", [](SampleBundle& b) { Asset(b, 3)["path"] = "catalog.json"; },
     "has the unsafe path"},
    {"path listed twice", [](SampleBundle& b) { Asset(b, 3) = Asset(b, 1); },
     "the catalogue lists \"sounds/click.wav\" twice"},
    {"short name twice",
     [](SampleBundle& b) {
         b.files.push_back({"click.txt", ""});
         b.catalog["assets"].push_back(Line("click.txt", "text", 0));
     },
     "the catalogue lists two assets named \"click\""},
    {"negative size", [](SampleBundle& b) { Asset(b, 3)["size"] = -1; }, "\"empty.txt\" has no byte size"},
    {"fractional size", [](SampleBundle& b) { Asset(b, 3)["size"] = 0.5; }, "\"empty.txt\" has no byte size"},
    {"asset not an object", [](SampleBundle& b) { Asset(b, 3) = "empty.txt"; },
     "catalogue asset 3 is not an object"},
    {"assets not an array", [](SampleBundle& b) { b.catalog["assets"] = nlohmann::json::object(); },
     "the catalogue has no array \"assets\""},
    {"version from the future", [](SampleBundle& b) { b.catalog["formatVersion"] = 2; },
     "the catalogue is not of format version 1"},
    {"no bundle name", [](SampleBundle& b) { b.catalog.erase("bundle"); },
     "the catalogue gives no valid bundle name"},
    {"bundle name with a folder", [](SampleBundle& b) { b.catalog["bundle"] = "a/b"; },
     "the catalogue gives no valid bundle name"},
    {"catalogue not an object", [](SampleBundle& b) { b.catalog = nlohmann::json::array(); },
     "the catalogue is not a JSON object"},
    {"no catalogue", [](SampleBundle& b) { b.catalog = nullptr; }, "not a bundle: it has no catalog.json"},
    {"sprite on a clip", [](SampleBundle& b) { Asset(b, 1)["sprite"] = nlohmann::json::object(); },
     "\"sounds/click.wav\" has a sprite sheet but is no texture"},
    {"sprite on no PNG",
     [](SampleBundle& b) {
         b.files[2].bytes = "GIF89a";
         Asset(b, 2)["size"] = 6;
     },
     "\"digits.png\" has a sprite sheet but is not a PNG image"},
    {"sprite cell outside", [](SampleBundle& b) { Asset(b, 2)["sprite"]["cells"][1]["w"] = 11; },
     "\"digits.png\": sprite cell 1 is empty or reaches outside the 20 x 8 image"},
    {"sprite cell huge", [](SampleBundle& b) { Asset(b, 2)["sprite"]["cells"][0]["x"] = 4294967296ull; },
     "sprite cell 0 needs non-negative integers"},
    {"sprite cell empty", [](SampleBundle& b) { Asset(b, 2)["sprite"]["cells"][0]["h"] = 0; },
     "sprite cell 0 is empty"},
    {"sprite cells not a list", [](SampleBundle& b) { Asset(b, 2)["sprite"]["cells"] = 1; },
     "the sprite sheet's \"cells\" are not an array"},
};

class BadBundleTest : public ::testing::TestWithParam<BadBundle> {};

TEST_P(BadBundleTest, IsRefusedWithTheReason) {
    SampleBundle bundle;
    GetParam().spoil(bundle);
    std::vector<Entry> entries;
    if (!bundle.catalog.is_null()) {
        entries.push_back({"catalog.json", bundle.catalog.dump()});
    }
    entries.insert(entries.end(), bundle.files.begin(), bundle.files.end());

    const Result<BundleArchive> opened = Open(MakeZip(entries));
    EXPECT_FALSE(opened);
    EXPECT_THAT(opened.Error(), StartsWith("sample: "));
    EXPECT_THAT(opened.Error(), HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBundleTest, ::testing::ValuesIn(kBadBundles), [](const auto& testCase) {
    std::string name;
    for (const char* c = testCase.param.label; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

TEST(BundleArchive, RefusesWhatIsNoZipArchive) {
    const std::string png = PngStart(1, 1);
    for (const std::string& text : {std::string(), std::string("not a bundle at all"), png}) {
        SCOPED_TRACE(text.size());
        const Result<BundleArchive> opened = Open({text.begin(), text.end()});
        EXPECT_FALSE(opened);
        EXPECT_THAT(opened.Error(), StartsWith("sample: not a bundle"));
    }
}

TEST(BundleArchive, RefusesTheBundleCutAtAnyLength) {
    const std::vector<std::uint8_t> whole = SampleBundle().Zip();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Result<BundleArchive> opened =
            Open({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_FALSE(opened) << "cut at " << length;
        EXPECT_THAT(opened.Error(), StartsWith("sample: ")) << "cut at " << length;
    }
}

// A flipped byte either spoils the archive, or lands where nothing is read (a time stamp, say):
// then the bundle must still hold exactly what was put in.
TEST(BundleArchive, AFlippedByteNeverYieldsOtherContent) {
    const std::vector<std::uint8_t> whole = SampleBundle().Zip();
    const Result<BundleArchive> original = Open(whole);
    ASSERT_TRUE(original);
    std::size_t refused = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::vector<std::uint8_t> damaged = whole;
        damaged[at] ^= 0xff;
        const Result<BundleArchive> opened = Open(damaged);
        if (!opened) {
            EXPECT_THAT(opened.Error(), StartsWith("sample: ")) << "byte " << at;
            ++refused;
            continue;
        }
        ASSERT_EQ(opened->Assets().size(), original->Assets().size()) << "byte " << at;
        for (std::size_t i = 0; i < opened->Assets().size(); ++i) {
            EXPECT_EQ(opened->Assets()[i].path, original->Assets()[i].path) << "byte " << at;
            EXPECT_EQ(opened->Read(opened->Assets()[i].path), original->Read(original->Assets()[i].path))
                << "byte " << at;
        }
    }
    EXPECT_GT(refused, whole.size() / 2);
}

} // namespace
