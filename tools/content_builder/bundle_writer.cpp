/*
 * Packs a list of assets into one zip file, led by a catalogue that records each asset's path,
 * type and size. The catalogue text is built first, then it and the assets are queued in an
 * archive that reaches the disk only on closing. Every buffer must therefore outlive the close.
 * The first failure stops the work, and its reason comes back with the file's name.
 */
#include "tools/content_builder/bundle_writer.h"

#include <nlohmann/json.hpp>
#include <zip.h>

namespace tools {
namespace {

// 1980-01-01 00:00, the earliest time a zip entry can carry, so that rebuilding changes nothing.
constexpr zip_uint16_t kDosTime = 0;
// Zip packs a date as years since 1980 from bit 9, the month from bit 5 and the day below, so this
// is 0, 1 and 1, or 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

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

// Owns the open archive until Close succeeds. Destroying it earlier drops everything queued.
class ZipWriter {
public:
    explicit ZipWriter(const std::filesystem::path& file) {
        int code = 0;
        // ZIP_TRUNCATE ignores the entries of an existing file, so nothing of an earlier bundle is
        // carried over.
        zip_ = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (zip_ == nullptr) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            // The text belongs to `error`, so it is copied before zip_error_fini releases it.
            error_ = zip_error_strerror(&error);
            zip_error_fini(&error);
        }
    }
    ~ZipWriter() {
        // zip_discard frees the archive without writing its changes.
        if (zip_ != nullptr) {
            zip_discard(zip_);
        }
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    const std::string& Error() const { return error_; }

    // libzip reads `bytes` only when the archive is closed; they must live until then.
    bool Add(const std::string& name, const void* bytes, std::size_t size, bool stored) {
        if (zip_ == nullptr) {
            return false;
        }
        // The final 0 leaves the buffer with the caller; libzip will not free it.
        zip_source_t* source = zip_source_buffer(zip_, bytes, size, 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when adding succeeds, so after a failure it
            // must be freed here.
            zip_source_free(source);
            error_ = name + ": " + zip_strerror(zip_);
            return false;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        // Set explicitly, as libzip would otherwise stamp the entry with the current time and the
        // bytes would change from build to build.
        if (zip_file_set_dostime(zip_, entry, kDosTime, kDosDate, 0) != 0 ||
            zip_set_file_compression(zip_, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0) {
            error_ = name + ": " + zip_strerror(zip_);
            return false;
        }
        return true;
    }

    bool Close() {
        if (zip_ == nullptr) {
            return false;
        }
        // A failed close leaves the archive open, so `zip_` is kept for the destructor to discard.
        if (zip_close(zip_) != 0) {
            error_ = zip_strerror(zip_);
            return false;
        }
        // A successful close has freed the archive; clearing the pointer keeps the destructor from
        // using it again.
        zip_ = nullptr;
        return true;
    }

private:
    zip_t* zip_ = nullptr;
    std::string error_;
};

} // namespace

std::string WriteBundle(const std::filesystem::path& file, const std::string& bundleName,
                        const std::vector<PackedAsset>& assets) {
    // Declared before the writer because its bytes are read during Close.
    const std::string catalog = Catalog(bundleName, assets);
    ZipWriter writer(file);
    bool written = writer.Add(std::string(engine::kBundleCatalogName), catalog.data(), catalog.size(), false);
    for (const PackedAsset& asset : assets) {
        // The && skips the remaining assets after a failure, so the error kept is the first one.
        written = written &&
                  writer.Add(asset.path, asset.bytes.data(), asset.bytes.size(), IsStoredUncompressed(asset));
    }
    if (!(written && writer.Close())) {
        return file.string() + ": cannot be written: " + writer.Error();
    }
    return {};
}

} // namespace tools
