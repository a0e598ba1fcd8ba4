// The manifest the content builder writes and the asset manager reads.

#include "engine/assets/bundle_manifest_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::BundleManifest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

engine::Result<BundleManifest> ParseText(const std::string& text) {
    return BundleManifest::Parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

BundleManifest Diamond() {
    // toolsassets -> gameassets, audio; gameassets -> audio, fonts; fonts -> toolsassets (a cycle).
    auto created = BundleManifest::Create({{"toolsassets", {"gameassets", "audio"}},
                                           {"gameassets", {"audio", "fonts"}},
                                           {"audio", {}},
                                           {"fonts", {"toolsassets"}}});
    EXPECT_EQ(created.Error(), "");
    return created ? *created : BundleManifest{};
}

TEST(BundleManifest, AllDependenciesAreDepthFirstEachOnceWithoutTheBundleItself) {
    const BundleManifest manifest = Diamond();
    // The walk goes into gameassets first and takes audio and fonts from there. fonts leads back
    // to toolsassets, the starting bundle, which is left out, and the second mention of audio adds
    // nothing.
    EXPECT_THAT(manifest.AllDependencies("toolsassets"), ElementsAre("gameassets", "audio", "fonts"));
    EXPECT_THAT(manifest.AllDependencies("fonts"), ElementsAre("toolsassets", "gameassets", "audio"));
    EXPECT_THAT(manifest.AllDependencies("audio"), IsEmpty());
    // An unknown bundle gives an empty list, just like a bundle without dependencies.
    EXPECT_THAT(manifest.AllDependencies("nosuch"), IsEmpty());
    EXPECT_THAT(manifest.DirectDependencies("gameassets"), ElementsAre("audio", "fonts"));
    // The bundles come back sorted by name, not in the order in which they were given.
    EXPECT_THAT(manifest.Bundles(), ElementsAre("audio", "fonts", "gameassets", "toolsassets"));
}

TEST(BundleManifest, ReadsBackWhatItWrites) {
    const BundleManifest manifest = Diamond();
    const engine::Result<BundleManifest> parsed = ParseText(manifest.ToJson());
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(*parsed, manifest);
}

TEST(BundleManifest, ALongChainDoesNotExhaustTheStack) {
    BundleManifest::DependencyTable chain;
    constexpr int kLength = 100000;
    for (int i = 0; i < kLength; ++i) {
        chain["b" + std::to_string(i)] = i + 1 < kLength
                                             ? std::vector<std::string>{"b" + std::to_string(i + 1)}
                                             : std::vector<std::string>{};
    }
    const auto created = BundleManifest::Create(std::move(chain));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->AllDependencies("b0").size(), static_cast<std::size_t>(kLength - 1));
}

TEST(BundleManifest, RefusesABrokenManifestWithTheReason) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the manifest is not a JSON object"},
        {"[]", "the manifest is not a JSON object"},
        {R"({"bundles": {}})", "the manifest is not of format version 1"},
        {R"({"formatVersion": 1})", "the manifest has no object \"bundles\""},
        {R"({"formatVersion": 1, "bundles": {"a": "b"}})", "the dependencies of \"a\" are not an array"},
        {R"({"formatVersion": 1, "bundles": {"a": [1]}})",
         "the dependencies of \"a\" hold something that is not a name"},
        {R"({"formatVersion": 1, "bundles": {"a": ["b"]}})",
         "bundle \"a\" depends on \"b\", which is not a bundle"},
        {R"({"formatVersion": 1, "bundles": {"a": ["a"]}})", "bundle \"a\" depends on itself"},
        {R"({"formatVersion": 1, "bundles": {"a": ["b", "b"], "b": []}})", "bundle \"a\" lists \"b\" twice"},
        {R"({"formatVersion": 1, "bundles": {"../a": []}})", "invalid bundle name \"../a\""},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.text);
        const engine::Result<BundleManifest> parsed = ParseText(broken.text);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.Error(), broken.error);
    }
}

} // namespace
