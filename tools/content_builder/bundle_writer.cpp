#include "tools/content_builder/bundle_writer.h"

#include "engine/assets/bundle_archive_zip_writer.h"
#include "tools/content_builder/file_bytes.h"

#include <nlohmann/json.hpp>

namespace tools {
namespace {

// Assets keep the order they are given in, and the JSON library sorts the members of an object, so
// equal input gives equal text.
std::string Catalog(const std::string& bundleName, const std::vector<PackedAsset>& assets) {
    // Started as an array so that a bundle without assets lists [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const PackedAsset& asset : assets) {
        nlohmann::json line = {{"path", asset.path},
                               {"type", engine::BundleAssetTypeName(asset.type)},
                               {"size", asset.bytes.size()}};
        if (!asset.spriteSheet.is_null()) {
            line["sprite"] = asset.spriteSheet;
        }
        list.push_back(std::move(line));
    }
    const nlohmann::json catalog = {
        {"bundle", bundleName}, {"formatVersion", engine::kBundleFormatVersion}, {"assets", std::move(list)}};
    return catalog.dump(2) + "\n";
}

// Images and Ogg clips are compressed already; deflating them again only costs load time.
bool IsStoredUncompressed(const PackedAsset& asset) {
    return asset.type == engine::BundleAssetType::Texture ||
           (asset.type == engine::BundleAssetType::Audio && asset.path.ends_with(".ogg"));
}

} // namespace

engine::Result<void> WriteBundle(const std::filesystem::path& file, const std::string& bundleName,
                                 const std::vector<PackedAsset>& assets) {
    using engine::zip::ZipWriter;
    const std::string catalog = Catalog(bundleName, assets);
    ZipWriter writer;
    std::string error =
        writer
            .Add(engine::kBundleCatalogName,
                 std::span(reinterpret_cast<const std::uint8_t*>(catalog.data()), catalog.size()),
                 ZipWriter::Method::Deflated)
            .Error();
    for (auto asset = assets.begin(); error.empty() && asset != assets.end(); ++asset) {
        const engine::Result<void> added = writer.Add(
            asset->path, asset->bytes,
            IsStoredUncompressed(*asset) ? ZipWriter::Method::Stored : ZipWriter::Method::Deflated);
        if (!added) {
            error = asset->path + ": " + added.Error();
        }
    }
    if (!error.empty()) {
        return engine::Fail(file.string() + ": cannot be written: " + error);
    }
    return WriteFileBytes(file, std::move(writer).Finish());
}

} // namespace tools
