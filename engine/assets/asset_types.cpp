#include "engine/assets/asset_types.h"

#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_device.h"
#include "engine/core/scene_data_check.h"

#include <algorithm>

namespace engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view text) {
    return bytes.size() >= offset + text.size() &&
           std::equal(text.begin(), text.end(), bytes.subspan(offset).begin());
}

// A RIFF file carries its own length in bytes 4 to 7, so the form name "WAVE" is looked for at
// offset 8. This tests the header only; a damaged sound passes here and shows up when Clip decodes
// it.
bool LooksLikeSound(std::span<const std::uint8_t> bytes) {
    return (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) || StartsWith(bytes, 0, "OggS");
}

} // namespace

std::shared_ptr<const AudioClip> AudioClipAsset::Clip(AudioDevice& device) const {
    std::lock_guard lock(decodeMutex_);
    // The optional tells "not tried yet" from "tried and got null", so a failed decode is kept too
    // and not repeated. The lock is held while decoding, which makes a second caller wait for the
    // first result.
    if (!decoded_) {
        decoded_ = device.LoadClip(Name(), encoded_);
    }
    return *decoded_;
}

std::string_view ShortTypeName(std::string_view fullName) {
    // "TOOLS.AdmobUnitIdSettings" gives "AdmobUnitIdSettings"; a name without a dot comes back
    // whole.
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

bool AssetTypeMatches(std::type_index wanted, BundleAssetType type) {
    // Asset is the one base class accepted; the cases below need the exact class.
    if (wanted == typeid(Asset)) {
        return true;
    }
    switch (type) {
    case BundleAssetType::Template:
        return wanted == typeid(Template);
    case BundleAssetType::Texture:
        return wanted == typeid(Sprite);
    case BundleAssetType::Audio:
        return wanted == typeid(AudioClipAsset);
    case BundleAssetType::Text:
        return wanted == typeid(TextAsset);
    case BundleAssetType::Manifest:
        return wanted == typeid(ManifestAsset);
    }
    return false;
}

Result<std::shared_ptr<Asset>> MakeAsset(const std::string& name, BundleAssetType type,
                                         std::vector<std::uint8_t> bytes, const nlohmann::json& spriteSheet) {
    switch (type) {
    case BundleAssetType::Template: {
        Json data = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!data.is_object()) {
            return Fail("the template is not a JSON object");
        }
        if (const Result<void> checked = SceneData::CheckObjectData(data); !checked) {
            return Fail("the template's " + checked.Error());
        }
        return std::make_shared<Template>(name, std::move(data));
    }
    case BundleAssetType::Texture: {
        Result<std::shared_ptr<Sprite>> sprite = Sprite::FromPng(name, std::move(bytes), spriteSheet);
        if (!sprite) {
            return Fail(sprite.Error());
        }
        return *std::move(sprite);
    }
    case BundleAssetType::Audio:
        if (!LooksLikeSound(bytes)) {
            return Fail("the clip is neither WAV nor Ogg");
        }
        return std::make_shared<AudioClipAsset>(name, std::move(bytes));
    case BundleAssetType::Text:
        return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
    case BundleAssetType::Manifest: {
        Result<BundleManifest> parsed = BundleManifest::Parse(bytes);
        if (!parsed) {
            return Fail("the manifest does not read: " + parsed.Error());
        }
        return std::make_shared<ManifestAsset>(name, *std::move(parsed));
    }
    }
    return Fail("unknown asset type");
}

} // namespace engine
