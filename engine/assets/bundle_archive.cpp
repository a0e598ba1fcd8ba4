#include "engine/assets/bundle_archive.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>
#include <zip.h>

namespace engine {
namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

// Opening an archive turns each entry's date into a time with mktime, and the C library, while TZ
// is unset, sets its time zone up again inside every mktime: it frees and copies its state under a
// lock of its own, which the thread checker cannot see (calling tzset() once beforehand does not
// stop this). Loader threads therefore open archives one at a time; reading their entries later
// involves no time conversion and needs no such lock.
std::mutex& ArchiveOpenMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// One entry of the archive, as its central directory describes it.
struct ZipEntry {
    zip_uint64_t index = 0;
    std::uint64_t size = 0;
};

// A catalogue line, checked on its own; whether the archive agrees is checked afterwards.
struct CatalogEntry {
    std::string path;
    BundleAssetType type = BundleAssetType::Text;
    std::uint64_t size = 0;
    const nlohmann::json* sprite = nullptr;
};

// Bytes of an entry's start kept while it is checked: enough for a PNG's header.
constexpr std::size_t kKeptHead = 64;
// Entries are checked through a buffer of this size.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

// The open archive: libzip's handle, the bytes it reads when opened from memory, and the lock
// that keeps reads from several threads apart (a libzip handle is not thread-safe).
struct ZipArchive {
    std::shared_ptr<const std::vector<std::uint8_t>> memory;
    ZipHandle zip;
    std::mutex mutex;
};

// Reads an entry in chunks into `sink`, then reads past its end, which is what makes libzip
// compare the checksum. Returns the reason it failed, or nothing.
template <class Sink>
std::optional<std::string> StreamEntry(zip_t* zip, const std::string& name, std::uint64_t index,
                                       std::uint64_t size, Sink sink) {
    ZipFileHandle file(zip_fopen_index(zip, index, 0));
    if (!file) {
        return Quoted(name) + " cannot be read: " + zip_strerror(zip);
    }
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kReadChunk)) + 1);
    std::uint64_t done = 0;
    while (done < size) {
        const std::uint64_t want = std::min<std::uint64_t>(size - done, kReadChunk);
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), want);
        if (got < 0) {
            return Quoted(name) + " is corrupt: " + zip_file_strerror(file.get());
        }
        if (got == 0) {
            return Quoted(name) + " ends after " + std::to_string(done) + " of its " + std::to_string(size) +
                   " bytes";
        }
        sink(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)));
        done += static_cast<std::uint64_t>(got);
    }
    std::uint8_t probe = 0;
    const zip_int64_t extra = zip_fread(file.get(), &probe, 1);
    if (extra < 0) {
        return Quoted(name) + " is corrupt: " + zip_file_strerror(file.get());
    }
    if (extra > 0) {
        return Quoted(name) + " holds more than the " + std::to_string(size) + " bytes its header gives";
    }
    return std::nullopt;
}

// Does the work of opening: every step either succeeds or records why the bundle is refused.
class BundleArchiveLoader {
public:
    BundleArchiveLoader(std::span<const std::uint8_t> bytes, std::string_view origin)
        : memory_(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end())),
          origin_(origin) {}
    BundleArchiveLoader(std::filesystem::path file, std::string_view origin)
        : file_(std::move(file)), origin_(origin) {}

    BundleOpenResult Load() {
        BundleArchive bundle;
        if (OpenZip() && IndexEntries() && ReadCatalog() && CheckCatalogAgainstArchive() &&
            ReadAssets(bundle)) {
            return {.bundle = std::move(bundle), .error = {}};
        }
        return {.bundle = std::nullopt, .error = origin_ + ": " + error_};
    }

private:
    bool Fail(std::string error) {
        error_ = std::move(error);
        return false;
    }

    bool OpenZip() {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = memory_ ? zip_source_buffer_create(memory_->data(), memory_->size(), 0, &error)
                                       : zip_source_file_create(file_.c_str(), 0, -1, &error);
        if (source != nullptr) {
            const std::lock_guard lock(ArchiveOpenMutex());
            zip_.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
            if (!zip_) {
                zip_source_free(source);
            }
        }
        if (!zip_) {
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            return Fail("not a bundle: " + reason);
        }
        zip_error_fini(&error);
        return true;
    }

    bool IndexEntries() {
        const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
        if (count < 0 || static_cast<std::uint64_t>(count) > kMaxBundleEntries) {
            return Fail("the archive has more entries than a bundle may hold");
        }
        for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_ENCRYPTION_METHOD;
            if (zip_stat_index(zip_.get(), index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded) {
                return Fail("entry " + std::to_string(index) +
                            " cannot be read: " + zip_strerror(zip_.get()));
            }
            if (stat.encryption_method != ZIP_EM_NONE) {
                return Fail("entry " + Quoted(stat.name) + " is encrypted");
            }
            if (!entries_.emplace(stat.name, ZipEntry{.index = index, .size = stat.size}).second) {
                return Fail("the archive holds " + Quoted(stat.name) + " twice");
            }
        }
        return true;
    }

    bool ReadEntry(const std::string& name, const ZipEntry& entry, std::vector<std::uint8_t>& out) {
        out.clear();
        out.reserve(entry.size);
        return CheckEntry(name, entry, [&out](std::span<const std::uint8_t> chunk) {
            out.insert(out.end(), chunk.begin(), chunk.end());
        });
    }

    template <class Sink> bool CheckEntry(const std::string& name, const ZipEntry& entry, Sink sink) {
        if (std::optional<std::string> failed =
                StreamEntry(zip_.get(), name, entry.index, entry.size, sink)) {
            return Fail(std::move(*failed));
        }
        return true;
    }

    bool ReadCatalog() {
        const auto entry = entries_.find(std::string(kBundleCatalogName));
        if (entry == entries_.end()) {
            return Fail("not a bundle: it has no " + std::string(kBundleCatalogName));
        }
        if (entry->second.size > kMaxBundleCatalogBytes) {
            return Fail("the catalogue is larger than a catalogue may be");
        }
        std::vector<std::uint8_t> text;
        if (!ReadEntry(entry->first, entry->second, text)) {
            return false;
        }
        catalog_ = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (catalog_.is_discarded() || !catalog_.is_object()) {
            return Fail("the catalogue is not a JSON object");
        }
        const auto version = catalog_.find("formatVersion");
        if (version == catalog_.end() || !version->is_number_integer() || *version != kBundleFormatVersion) {
            return Fail("the catalogue is not of format version " + std::to_string(kBundleFormatVersion));
        }
        const auto name = catalog_.find("bundle");
        if (name == catalog_.end() || !name->is_string() || !IsSafeBundleName(name->get<std::string>())) {
            return Fail("the catalogue gives no valid bundle name");
        }
        bundleName_ = name->get<std::string>();
        const auto assets = catalog_.find("assets");
        if (assets == catalog_.end() || !assets->is_array()) {
            return Fail("the catalogue has no array \"assets\"");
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
            return Fail(where + " is not an object");
        }
        const auto path = line.find("path");
        if (path == line.end() || !path->is_string()) {
            return Fail(where + " has no path");
        }
        CatalogEntry entry{
            .path = path->get<std::string>(), .type = BundleAssetType::Text, .size = 0, .sprite = nullptr};
        if (!IsSafeAssetPath(entry.path) || entry.path == kBundleCatalogName) {
            return Fail(where + " has the unsafe path " + Quoted(entry.path));
        }
        const auto type = line.find("type");
        const auto parsedType = type != line.end() && type->is_string()
                                    ? ParseBundleAssetType(type->get<std::string>())
                                    : std::nullopt;
        if (!parsedType) {
            return Fail(Quoted(entry.path) + " has no known asset type");
        }
        entry.type = *parsedType;
        const auto size = line.find("size");
        if (size == line.end() || !size->is_number_unsigned()) {
            return Fail(Quoted(entry.path) + " has no byte size");
        }
        entry.size = size->get<std::uint64_t>();
        const auto sprite = line.find("sprite");
        if (sprite != line.end()) {
            if (entry.type != BundleAssetType::Texture) {
                return Fail(Quoted(entry.path) + " has a sprite sheet but is no texture");
            }
            entry.sprite = &*sprite;
        }
        if (!catalogPaths_.insert(entry.path).second) {
            return Fail("the catalogue lists " + Quoted(entry.path) + " twice");
        }
        const std::string shortName = AssetShortName(entry.path);
        if (!shortName.empty() && !shortNames_.insert(shortName).second) {
            return Fail("the catalogue lists two assets named " + Quoted(shortName));
        }
        catalogEntries_.push_back(std::move(entry));
        return true;
    }

    bool CheckCatalogAgainstArchive() {
        std::uint64_t total = 0;
        for (const CatalogEntry& entry : catalogEntries_) {
            const auto found = entries_.find(entry.path);
            if (found == entries_.end()) {
                return Fail("the catalogue lists " + Quoted(entry.path) +
                            ", which the archive does not hold");
            }
            if (found->second.size != entry.size) {
                return Fail("the catalogue gives " + Quoted(entry.path) + " " + std::to_string(entry.size) +
                            " bytes, the archive holds " + std::to_string(found->second.size));
            }
            if (entry.size > kMaxBundleAssetBytes) {
                return Fail(Quoted(entry.path) + " is larger than an asset may be");
            }
            total += entry.size;
            if (total > kMaxBundleTotalBytes) {
                return Fail("the assets are larger than a bundle may hold");
            }
        }
        for (const auto& [name, entry] : entries_) {
            if (name != kBundleCatalogName && !catalogPaths_.contains(name)) {
                return Fail("the archive holds " + Quoted(name) + ", which the catalogue does not list");
            }
        }
        return true;
    }

    bool ReadAssets(BundleArchive& bundle) {
        bundle.name_ = bundleName_;
        for (const CatalogEntry& entry : catalogEntries_) {
            const ZipEntry& stored = entries_.at(entry.path);
            BundleAsset asset{.path = entry.path,
                              .shortName = AssetShortName(entry.path),
                              .type = entry.type,
                              .size = entry.size,
                              .spriteSheet = nullptr,
                              .spriteCells = {}};
            std::vector<std::uint8_t> head;
            const bool checked = CheckEntry(entry.path, stored, [&head](std::span<const std::uint8_t> chunk) {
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
            bundle.entries_.push_back(stored.index);
        }
        bundle.zip_ = std::make_unique<ZipArchive>();
        bundle.zip_->memory = std::move(memory_);
        bundle.zip_->zip = std::move(zip_);
        return true;
    }

    bool ReadSprite(const CatalogEntry& entry, std::span<const std::uint8_t> head, BundleAsset& asset) {
        if (entry.sprite == nullptr) {
            return true;
        }
        const auto image = ReadPngSize(head);
        if (!image) {
            return Fail(Quoted(entry.path) + " has a sprite sheet but is not a PNG image");
        }
        std::string error;
        auto cells = ParseSpriteCells(*entry.sprite, *image, error);
        if (!cells) {
            return Fail(Quoted(entry.path) + ": " + error);
        }
        asset.spriteCells = std::move(*cells);
        asset.spriteSheet = *entry.sprite;
        return true;
    }

    // The archive's bytes when it is opened from memory; otherwise it is read from file_.
    std::shared_ptr<const std::vector<std::uint8_t>> memory_;
    std::filesystem::path file_;
    std::string origin_;
    std::string error_;
    ZipHandle zip_;
    std::map<std::string, ZipEntry, std::less<>> entries_;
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

BundleOpenResult BundleArchive::OpenFile(const std::filesystem::path& path) {
    const std::string origin = path.string();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {.bundle = std::nullopt, .error = origin + ": cannot be read: " + error.message()};
    }
    if (size > kMaxBundleFileBytes) {
        return {.bundle = std::nullopt, .error = origin + ": the file is larger than a bundle may be"};
    }
    return BundleArchiveLoader(path, origin).Load();
}

BundleOpenResult BundleArchive::OpenBytes(std::span<const std::uint8_t> bytes, std::string_view origin) {
    return BundleArchiveLoader(bytes, origin).Load();
}

std::vector<std::string> BundleArchive::AssetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(assets_.size());
    for (const BundleAsset& asset : assets_) {
        paths.push_back(asset.path);
    }
    return paths;
}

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
    std::string error;
    return Read(*asset, error);
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(const BundleAsset& asset,
                                                             std::string& error) const {
    if (Find(asset.path) != &asset) {
        error = Quoted(asset.path) + " is not an asset of this bundle";
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(&asset - assets_.data());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(asset.size);
    std::lock_guard lock(zip_->mutex);
    if (std::optional<std::string> failed =
            StreamEntry(zip_->zip.get(), asset.path, entries_[index], asset.size,
                        [&bytes](std::span<const std::uint8_t> chunk) {
                            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
                        })) {
        error = std::move(*failed);
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
