#pragma once
// Content for asset tests, packed by the real content builder into a scratch data folder:
//
//   bundles/toolsassets: _uimaskpanel.json, forms/CoverForm.json, forms/PauseForm.json, readme.txt
//   bundles/audio:       sounds/click.wav, music/CoverMusic.wav
//   resources:           prefabs/Tile.json, notes.txt, TestSettings.json, icon.png (4 x 2)
//
// It also makes archives with the engine's zip writer, for catalogues that lie about their
// assets. Header only: the engine and framework tests both use it.

#include "engine/assets/bundle_archive_zip_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace asset_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed when this goes away.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("slidepuzzle_assets_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A short silent mono 16-bit WAV.
inline std::string Wav() {
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    const auto le16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const std::string samples(200, '\0');
    return "RIFF" + le32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVE" + "fmt " + le32(16) +
           le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16) + "data" +
           le32(static_cast<std::uint32_t>(samples.size())) + samples;
}

// The start of a PNG of the given size: signature and header chunk, all that loading reads.
inline std::string PngStart(std::uint8_t width, std::uint8_t height) {
    const char start[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    return std::string(start, sizeof start - 1) + std::string(3, '\0') + static_cast<char>(width) +
           std::string(3, '\0') + static_cast<char>(height) + std::string("\x08\x06\0\0\0", 5);
}

inline std::string TemplateJson(const std::string& name) {
    return nlohmann::json{{"name", name}, {"children", {{{"name", "Body"}}}}}.dump();
}

inline void WriteFixtureContent(const fs::path& content) {
    WriteBytes(content / "bundles/toolsassets/_uimaskpanel.json", TemplateJson("_uimaskpanel"));
    WriteBytes(content / "bundles/toolsassets/forms/CoverForm.json", TemplateJson("CoverForm"));
    WriteBytes(content / "bundles/toolsassets/forms/PauseForm.json", TemplateJson("PauseForm"));
    WriteBytes(content / "bundles/toolsassets/readme.txt", "the framework's templates");
    WriteBytes(content / "bundles/audio/sounds/click.wav", Wav());
    WriteBytes(content / "bundles/audio/music/CoverMusic.wav", Wav());
    WriteBytes(content / "manifest.json", R"({"dependencies": {"audio": ["toolsassets"]}})");
    WriteBytes(content / "resources/prefabs/Tile.json", TemplateJson("Tile"));
    WriteBytes(content / "resources/notes.txt", "plain notes");
    WriteBytes(content / "resources/icon.png", PngStart(4, 2));
    WriteBytes(content / "resources/TestSettings.json", R"({"volume": 0.25, "names": ["a", "b"]})");
}

inline fs::path BuilderPath() {
    return fs::path(SLIDEPUZZLE_BINARY_DIR) / "tools" / "content_builder";
}

// Runs the content builder over `content` into the data folder `out`; the builder's output on
// failure.
inline testing::AssertionResult BuildContent(const fs::path& content, const fs::path& out,
                                             const std::string& platform = "Linux") {
    if (!fs::exists(BuilderPath())) {
        return testing::AssertionFailure()
               << BuilderPath() << " is missing: build the content_builder target";
    }
    const std::string command = "'" + BuilderPath().string() + "' --content '" + content.string() +
                                "' --out '" + out.string() + "' --platform '" + platform + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return testing::AssertionFailure() << "cannot start " << command;
    }
    std::string output;
    char buffer[4096];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return testing::AssertionFailure() << "the content builder failed:\n" << output;
    }
    return testing::AssertionSuccess();
}

// A data folder (StreamingAssets/, Resources/) built from the fixture content.
class FixtureData {
public:
    FixtureData() {
        WriteFixtureContent(scratch_.Path() / "content");
        built_ = BuildContent(scratch_.Path() / "content", Data());
    }
    fs::path Data() const { return scratch_.Path() / "data"; }
    fs::path Streaming() const { return Data() / "StreamingAssets"; }
    fs::path Resources() const { return Data() / "Resources"; }
    const testing::AssertionResult& Built() const { return built_; }

private:
    ScratchFolder scratch_;
    testing::AssertionResult built_ = testing::AssertionFailure();
};

struct ZipEntry {
    std::string name;
    std::string bytes;
};

// A bundle file made by hand, for catalogues that no builder writes.
inline void WriteZip(const fs::path& file, const std::vector<ZipEntry>& entries) {
    engine::zip::ZipWriter writer;
    for (const ZipEntry& entry : entries) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry.bytes.data());
        const engine::Result<void> added =
            writer.Add(entry.name, {bytes, entry.bytes.size()}, engine::zip::ZipWriter::Method::Deflated);
        ASSERT_TRUE(added) << added.Error();
    }
    const std::vector<std::uint8_t> archive = std::move(writer).Finish();
    WriteBytes(file, std::string(archive.begin(), archive.end()));
}

// One-asset bundle whose catalogue gives the asset the type `type`, whatever its bytes are.
inline void WriteLyingBundle(const fs::path& file, const std::string& bundle, const std::string& path,
                             const std::string& type, const std::string& bytes) {
    const nlohmann::json catalog = {{"bundle", bundle},
                                    {"formatVersion", 1},
                                    {"assets", {{{"path", path}, {"type", type}, {"size", bytes.size()}}}}};
    WriteZip(file, {{"catalog.json", catalog.dump()}, {path, bytes}});
}

} // namespace asset_test
