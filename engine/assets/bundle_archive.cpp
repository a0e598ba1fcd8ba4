#include "engine/assets/bundle_archive.h"

#include "engine/assets/bundle_archive_zip.h"
#include "engine/core/quoted.h"

#include <algorithm>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A catalogue line, checked on its own; whether the archive agrees is checked afterwards.
struct CatalogEntry {
    std::string path;
    BundleAssetType type = BundleAssetType::Text;
    std::uint64_t size = 0;
    // Points into the loader's catalog_ and is null when the line has no "sprite" member. It stays
    // valid because catalog_ is not changed after it has been parsed.
    const nlohmann::json* sprite = nullptr;
};

// Bytes of an entry's start kept while it is checked: enough for a PNG's header.
constexpr std::size_t kKeptHead = 64;

} // namespace

// The open archive: where its bytes are read from, and its entries in the bundle's asset order.
struct ZipArchive {
    zip::ZipSource source;
    std::vector<zip::ZipEntry> entries;
};

// Does the work of opening: every step either succeeds or records why the bundle is refused.
class BundleArchiveLoader {
public:
    BundleArchiveLoader(zip::ZipSource source, std::string_view origin)
        : source_(std::move(source)), origin_(origin) {}

    Result<BundleArchive> Load() {
        BundleArchive bundle;
        if (IndexEntries() && ReadCatalog() && CheckCatalogAgainstArchive() && ReadAssets(bundle)) {
            return bundle;
        }
        return Fail(origin_ + ": " + error_);
    }

private:
    bool Refuse(std::string error) {
        error_ = std::move(error);
        return false;
    }

    bool IndexEntries() {
        Result<std::vector<zip::ZipEntry>> entries = zip::ReadZipDirectory(source_);
        if (!entries) {
            return Refuse("not a bundle: " + entries.Error());
        }
        if (entries->size() > kMaxBundleEntries) {
            return Refuse("the archive has more entries than a bundle may hold");
        }
        for (zip::ZipEntry& entry : *entries) {
            const std::string name = entry.name;
            if (!entries_.emplace(name, std::move(entry)).second) {
                return Refuse("the archive holds " + Quoted(name) + " twice");
            }
        }
        return true;
    }

    bool ReadEntry(const zip::ZipEntry& entry, std::vector<std::uint8_t>& out) {
        out.clear();
        // The reader refuses ZIP64, so a size has 32 bits and fits any size_t.
        out.reserve(static_cast<std::size_t>(entry.size));
        return CheckEntry(entry, [&out](std::span<const std::uint8_t> chunk) {
            out.insert(out.end(), chunk.begin(), chunk.end());
        });
    }

    bool CheckEntry(const zip::ZipEntry& entry, const zip::ZipChunkSink& sink) {
        if (const Result<void> read = zip::ReadZipEntry(source_, entry, sink); !read) {
            return Refuse(read.Error());
        }
        return true;
    }

    bool ReadCatalog() {
        const auto entry = entries_.find(std::string(kBundleCatalogName));
        if (entry == entries_.end()) {
            return Refuse("not a bundle: it has no " + std::string(kBundleCatalogName));
        }
        if (entry->second.size > kMaxBundleCatalogBytes) {
            return Refuse("the catalogue is larger than a catalogue may be");
        }
        std::vector<std::uint8_t> text;
        if (!ReadEntry(entry->second, text)) {
            return false;
        }
        catalog_ = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (catalog_.is_discarded() || !catalog_.is_object()) {
            return Refuse("the catalogue is not a JSON object");
        }
        const auto version = catalog_.find("formatVersion");
        if (version == catalog_.end() || !version->is_number_integer() || *version != kBundleFormatVersion) {
            return Refuse("the catalogue is not of format version " + std::to_string(kBundleFormatVersion));
        }
        const auto name = catalog_.find("bundle");
        if (name == catalog_.end() || !name->is_string() || !IsSafeBundleName(name->get<std::string>())) {
            return Refuse("the catalogue gives no valid bundle name");
        }
        bundleName_ = name->get<std::string>();
        const auto assets = catalog_.find("assets");
        if (assets == catalog_.end() || !assets->is_array()) {
            return Refuse("the catalogue has no array \"assets\"");
        }
        for (std::size_t i = 0; i < assets->size(); ++i) {
            if (!ReadCatalogEntry(i, (*assets)[i])) {
                return false;
            }
        }
        return true;
    }

    bool ReadCatalogEntry(std::size_t i, const nlohmann::json& line) {
        const std::string where = "catalogue asset " + std::to_string(i);
        if (!line.is_object()) {
            return Refuse(where + " is not an object");
        }
        const auto path = line.find("path");
        if (path == line.end() || !path->is_string()) {
            return Refuse(where + " has no path");
        }
        CatalogEntry entry{
            .path = path->get<std::string>(), .type = BundleAssetType::Text, .size = 0, .sprite = nullptr};
        if (!IsSafeAssetPath(entry.path) || entry.path == kBundleCatalogName) {
            return Refuse(where + " has the unsafe path " + Quoted(entry.path));
        }
        const auto type = line.find("type");
        const auto parsedType = type != line.end() && type->is_string()
                                    ? ParseBundleAssetType(type->get<std::string>())
                                    : std::nullopt;
        if (!parsedType) {
            return Refuse(Quoted(entry.path) + " has no known asset type");
        }
        entry.type = *parsedType;
        const auto size = line.find("size");
        if (size == line.end() || !size->is_number_unsigned()) {
            return Refuse(Quoted(entry.path) + " has no byte size");
        }
        entry.size = size->get<std::uint64_t>();
        const auto sprite = line.find("sprite");
        if (sprite != line.end()) {
            if (entry.type != BundleAssetType::Texture) {
                return Refuse(Quoted(entry.path) + " has a sprite sheet but is no texture");
            }
            entry.sprite = &*sprite;
        }
        if (!catalogPaths_.insert(entry.path).second) {
            return Refuse("the catalogue lists " + Quoted(entry.path) + " twice");
        }
        const std::string shortName = AssetShortName(entry.path);
        if (!shortName.empty() && !shortNames_.insert(shortName).second) {
            return Refuse("the catalogue lists two assets named " + Quoted(shortName));
        }
        catalogEntries_.push_back(std::move(entry));
        return true;
    }

    bool CheckCatalogAgainstArchive() {
        std::uint64_t total = 0;
        for (const CatalogEntry& entry : catalogEntries_) {
            const auto found = entries_.find(entry.path);
            if (found == entries_.end()) {
                return Refuse("the catalogue lists " + Quoted(entry.path) +
                              ", which the archive does not hold");
            }
            if (found->second.size != entry.size) {
                return Refuse("the catalogue gives " + Quoted(entry.path) + " " + std::to_string(entry.size) +
                              " bytes, the archive holds " + std::to_string(found->second.size));
            }
            if (entry.size > kMaxBundleAssetBytes) {
                return Refuse(Quoted(entry.path) + " is larger than an asset may be");
            }
            total += entry.size;
            if (total > kMaxBundleTotalBytes) {
                return Refuse("the assets are larger than a bundle may hold");
            }
        }
        for (const auto& [name, entry] : entries_) {
            if (name != kBundleCatalogName && !catalogPaths_.contains(name)) {
                return Refuse("the archive holds " + Quoted(name) + ", which the catalogue does not list");
            }
        }
        return true;
    }

    bool ReadAssets(BundleArchive& bundle) {
        bundle.name_ = bundleName_;
        std::vector<zip::ZipEntry> entriesInAssetOrder;
        entriesInAssetOrder.reserve(catalogEntries_.size());
        for (const CatalogEntry& entry : catalogEntries_) {
            const zip::ZipEntry& stored = entries_.at(entry.path);
            BundleAsset asset{.path = entry.path,
                              .shortName = AssetShortName(entry.path),
                              .type = entry.type,
                              .size = entry.size,
                              .spriteSheet = nullptr,
                              .spriteCells = {}};
            std::vector<std::uint8_t> head;
            const bool checked = CheckEntry(stored, [&head](std::span<const std::uint8_t> chunk) {
                const std::size_t take = std::min(chunk.size(), kKeptHead - std::min(head.size(), kKeptHead));
                head.insert(head.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
            });
            if (!checked || !ReadSprite(entry, head, asset)) {
                return false;
            }
            bundle.byPath_.emplace(asset.path, bundle.assets_.size());
            if (!asset.shortName.empty()) {
                bundle.byShortName_.emplace(asset.shortName, bundle.assets_.size());
            }
            bundle.assets_.push_back(std::move(asset));
            entriesInAssetOrder.push_back(stored);
        }
        bundle.zip_ = std::make_unique<ZipArchive>(
            ZipArchive{.source = std::move(source_), .entries = std::move(entriesInAssetOrder)});
        return true;
    }

    bool ReadSprite(const CatalogEntry& entry, std::span<const std::uint8_t> head, BundleAsset& asset) {
        if (entry.sprite == nullptr) {
            return true;
        }
        const auto image = ReadPngSize(head);
        if (!image) {
            return Refuse(Quoted(entry.path) + " has a sprite sheet but is not a PNG image");
        }
        Result<std::vector<SpriteCell>> cells = ParseSpriteCells(*entry.sprite, *image);
        if (!cells) {
            return Refuse(Quoted(entry.path) + ": " + cells.Error());
        }
        asset.spriteCells = *std::move(cells);
        asset.spriteSheet = *entry.sprite;
        return true;
    }

    zip::ZipSource source_;
    std::string origin_;
    std::string error_;
    std::map<std::string, zip::ZipEntry, std::less<>> entries_;
    nlohmann::json catalog_;
    std::string bundleName_;
    std::vector<CatalogEntry> catalogEntries_;
    std::set<std::string, std::less<>> catalogPaths_;
    std::set<std::string, std::less<>> shortNames_;
};

BundleArchive::BundleArchive() = default;
BundleArchive::~BundleArchive() = default;
BundleArchive::BundleArchive(BundleArchive&&) noexcept = default;
BundleArchive& BundleArchive::operator=(BundleArchive&&) noexcept = default;

Result<BundleArchive> BundleArchive::OpenFile(const std::filesystem::path& path) {
    const std::string origin = path.string();
    Result<zip::ZipSource> source = zip::ZipSource::OpenFile(path);
    if (!source) {
        return Fail(origin + ": cannot be read: " + source.Error());
    }
    if (source->Size() > kMaxBundleFileBytes) {
        return Fail(origin + ": the file is larger than a bundle may be");
    }
    return BundleArchiveLoader(*std::move(source), origin).Load();
}

Result<BundleArchive> BundleArchive::OpenBytes(std::span<const std::uint8_t> bytes, std::string_view origin) {
    return BundleArchiveLoader(zip::ZipSource::FromBytes(bytes), origin).Load();
}

std::vector<std::string> BundleArchive::AssetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(assets_.size());
    for (const BundleAsset& asset : assets_) {
        paths.push_back(asset.path);
    }
    return paths;
}

// The pointer leads into assets_ and is valid only as long as the bundle is. The map compares
// string views directly, so a lookup builds no temporary string.
const BundleAsset* BundleArchive::Find(std::string_view path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &assets_[it->second];
}

const BundleAsset* BundleArchive::FindByShortName(std::string_view shortName) const {
    const auto it = byShortName_.find(shortName);
    return it == byShortName_.end() ? nullptr : &assets_[it->second];
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(std::string_view path) const {
    const BundleAsset* asset = Find(path);
    if (asset == nullptr) {
        return std::nullopt;
    }
    Result<std::vector<std::uint8_t>> read = Read(*asset);
    if (!read) {
        return std::nullopt;
    }
    return *std::move(read);
}

Result<std::vector<std::uint8_t>> BundleArchive::Read(const BundleAsset& asset) const {
    if (Find(asset.path) != &asset) {
        return Fail(Quoted(asset.path) + " is not an asset of this bundle");
    }
    const auto index = static_cast<std::size_t>(&asset - assets_.data());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(asset.size)); // at most 32 bits: no ZIP64
    if (const Result<void> read = zip::ReadZipEntry(zip_->source, zip_->entries[index],
                                                    [&bytes](std::span<const std::uint8_t> chunk) {
                                                        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
                                                    });
        !read) {
        return Fail(read.Error());
    }
    return bytes;
}

} // namespace engine
