#pragma once
// Reads one asset bundle: a zip archive with a catalogue of typed assets (docs/bundle-format.md).
// Opening checks the whole archive — catalogue, entry names, sizes and checksums — reading each
// entry through a small buffer, and keeps the archive open: an asset's bytes are read from it when
// the asset is asked for, once per read, so a bundle's file is never held whole in memory and the
// asset that is made owns the only copy of its bytes. A bad archive gives an error text for the
// caller to log, never a half-open bundle; a read fails only when the file changed since it was
// opened. An open bundle may be read from several threads.

#include "engine/assets/bundle_format.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct BundleAsset {
    std::string path;      // inside the bundle, e.g. "forms/CoverForm.json"
    std::string shortName; // the file name without folders and extension, e.g. "CoverForm"
    BundleAssetType type = BundleAssetType::Text;
    std::uint64_t size = 0;
    // Textures only: the sprite sheet description written beside the image (null when there is
    // none) and the cells it gives.
    nlohmann::json spriteSheet;
    std::vector<SpriteCell> spriteCells;
};

struct ZipArchive;

class BundleArchive {
public:
    ~BundleArchive();
    BundleArchive(BundleArchive&&) noexcept;
    BundleArchive& operator=(BundleArchive&&) noexcept;

    // `origin` names the bytes in error texts (a file name, a URL).
    static Result<BundleArchive> OpenFile(const std::filesystem::path& path);
    static Result<BundleArchive> OpenBytes(std::span<const std::uint8_t> bytes, std::string_view origin);

    // The bundle's name as its catalogue gives it.
    const std::string& Name() const { return name_; }
    // In catalogue order.
    const std::vector<BundleAsset>& Assets() const { return assets_; }
    std::vector<std::string> AssetPaths() const;

    // Null when the bundle has no such asset.
    const BundleAsset* Find(std::string_view path) const;
    const BundleAsset* FindByShortName(std::string_view shortName) const;
    // The asset's bytes, read now; nothing when the bundle has no such asset or the file no longer
    // reads as it did.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view path) const;
    // Fails when the file no longer reads as it did (or the asset is another bundle's).
    Result<std::vector<std::uint8_t>> Read(const BundleAsset& asset) const;

private:
    friend class BundleArchiveLoader;
    BundleArchive();

    std::string name_;
    std::vector<BundleAsset> assets_;
    std::unique_ptr<ZipArchive> zip_;
    std::map<std::string, std::size_t, std::less<>> byPath_;
    std::map<std::string, std::size_t, std::less<>> byShortName_;
};

} // namespace engine
