// File requests by path or file:// URL: the URL forms, bytes and progress, failures, bundles.

#include "engine/assets/asset_test_content.h"
#include "engine/assets/file_request.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives up after 30 seconds so that a stuck request fails instead of hanging. The assertion leaves
// this helper alone, not the calling test.
void WaitUntilDone(const engine::FileRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsDone());
}

TEST(LocalPathOfUrlTest, FileUrlsAndPlainPaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///data/StreamingAssets/audio", "/data/StreamingAssets/audio"},
        {"file://localhost/data/audio", "/data/audio"},
        {"file:///my%20games/a%2Fb", "/my games/a/b"},
        {"/plain/path", "/plain/path"},
        {"relative/path", "relative/path"},
    };
    for (const auto& [url, path] : cases) {
        const engine::Result<std::filesystem::path> local = engine::LocalPathOfUrl(url);
        ASSERT_TRUE(local) << url << ": " << local.Error();
        EXPECT_EQ(local->string(), path);
    }
}

TEST(LocalPathOfUrlTest, OtherSchemesAndMalformedUrlsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "the URL is empty"},
        {"http://example.invalid/audio", "only file:// URLs and paths can be read"},
        {"jar:file:///data/Android", "only file:// URLs and paths can be read"},
        {"file://otherhost/data", "a file:// URL needs an absolute path on this machine"},
        {"file://relative", "a file:// URL needs an absolute path on this machine"},
        {"file:///bad%2", "the URL has a malformed percent escape"},
        {"file:///bad%zz", "the URL has a malformed percent escape"},
        {"file:///cut%00name", "the URL has a malformed percent escape"},
    };
    for (const auto& [url, reason] : cases) {
        const engine::Result<std::filesystem::path> local = engine::LocalPathOfUrl(url);
        EXPECT_FALSE(local) << url;
        EXPECT_EQ(local.Error(), reason) << url;
    }
}

class FileRequestTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    asset_test::ScratchFolder scratch;
};

TEST_F(FileRequestTest, ReadsTheBytesOfAFileUrl) {
    // 700 * 1024 is 716800 bytes.
    const std::string bytes(700 * 1024, 'x'); // several chunks
    asset_test::WriteBytes(scratch.Path() / "big file.bin", bytes);
    auto request = engine::FileRequest::Get("file://" + (scratch.Path() / "big%20file.bin").string());
    // Get() only prepares the request: nothing is read until Send(), so it is neither done nor
    // progressing yet.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->downloadProgress(), 0.0f);
    request->Send();
    // A second Send() must be harmless; the exact comparison of the bytes below would show data
    // read twice.
    request->Send();
    WaitUntilDone(*request);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), bytes);
    EXPECT_EQ(request->assetBundle(), nullptr) << "not a bundle request";
}

TEST_F(FileRequestTest, AMissingFileFinishesWithTheReason) {
    const auto missing = scratch.Path() / "missing";
    auto request = engine::FileRequest::Get(missing.string());
    // Done means finished, not successful: the reason is kept in error(), which callers must look
    // at, and nothing is logged for a plain file request.
    request->Send();
    WaitUntilDone(*request);
    EXPECT_EQ(request->downloadProgress(), 1.0f) << "finished, although it failed";
    EXPECT_THAT(request->error(), StartsWith("\"" + missing.string() + "\" cannot be read: "));
    EXPECT_TRUE(request->bytes().empty());
    EXPECT_TRUE(log.Lines().empty()) << "the caller decides what to say";
}

TEST_F(FileRequestTest, BundleRequestsGiveTheBundleOrOneWarning) {
    const asset_test::FixtureData fixture;
    ASSERT_TRUE(fixture.Built());
    auto good = engine::FileRequest::GetAssetBundle("file://" + (fixture.Streaming() / "audio").string());
    good->Send();
    WaitUntilDone(*good);
    auto bundle = good->assetBundle();
    ASSERT_NE(bundle, nullptr);
    // Repeated calls hand out the same bundle. Its bytes are no longer available from the request,
    // unlike those of a plain Get().
    EXPECT_EQ(good->assetBundle(), bundle);
    EXPECT_EQ(bundle->name(), "audio");
    EXPECT_TRUE(good->bytes().empty()) << "the bytes became the bundle";

    const auto cut = scratch.Path() / "cut";
    const std::string bytes = asset_test::ReadBytes(fixture.Streaming() / "audio");
    // Half of a sound bundle can be read as a file but not opened as a bundle, so the failure
    // comes from the content and not from the reading.
    asset_test::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));
    auto bad = engine::FileRequest::GetAssetBundle(cut.string());
    bad->Send();
    WaitUntilDone(*bad);
    EXPECT_EQ(bad->assetBundle(), nullptr);
    // The second call repeats the null without a second warning; ElementsAre below accepts exactly
    // one.
    EXPECT_EQ(bad->assetBundle(), nullptr);
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Warning),
        ElementsAre(StartsWith("asset bundle request \"" + cut.string() + "\" failed: " + cut.string())));
}

TEST_F(FileRequestTest, AFolderIsNoFile) {
    // The path exists, so this is a different failure from a missing file, and it must end the
    // request with a reason of its own.
    auto request = engine::FileRequest::GetAssetBundle(scratch.Path().string() + "/");
    request->Send();
    WaitUntilDone(*request);
    EXPECT_THAT(request->error(), HasSubstr("is a folder, not a file"));
    EXPECT_EQ(request->assetBundle(), nullptr);
}

} // namespace
