#pragma once
// The engine's asset classes beside Template (engine/core/scene_data.h), Sprite and TextAsset, and how the
// asset types of a bundle or the resource store become them:
//
//   bundle type   file          asset class
//   template      .json         Template
//   texture       .png          Sprite (engine/assets/sprite.h)
//   audio         .wav, .ogg    AudioClipAsset
//   text          .txt          TextAsset
//   manifest      .json         ManifestAsset
//
// Settings assets (ScriptableObject) come from JSON in the resource store only.

#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_manifest_format.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/result.h"
#include "engine/core/scene_data.h"
#include "engine/core/serial.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AudioDevice;

// A sound as shipped: its encoded WAV or Ogg bytes. It is made ready by the audio device that
// plays it, once, so loading needs no sound device and costs no decoding until the clip is used;
// a long Ogg clip (music) is never decoded whole but streams from these very bytes.
class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string name, std::vector<std::uint8_t> encoded)
        : Asset(std::move(name)),
          encoded_(std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded))) {}

    std::span<const std::uint8_t> encodedBytes() const { return *encoded_; }
    // The decoded clip; null (after the device's error line) when the bytes are no sound.
    std::shared_ptr<const AudioClip> Clip(AudioDevice& device) const;

private:
    // Shared with a streamed clip, which reads them while it plays.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    mutable std::mutex decodeMutex_;
    mutable std::optional<std::shared_ptr<const AudioClip>> decoded_;
};

// The bundle manifest of a build, as the manifest bundle holds it.
class ManifestAsset : public Asset {
public:
    ManifestAsset(std::string name, BundleManifest manifest)
        : Asset(std::move(name)), manifest_(std::move(manifest)) {}
    const BundleManifest& manifest() const { return manifest_; }

private:
    BundleManifest manifest_;
};

// The base of settings assets: data objects read from JSON in the resource store, whose asset name
// is their class name. A settings class derives from ScriptableObject<itself>, gives its full name
// and its fields:
//
//     class AdmobUnitIdSettings : public engine::ScriptableObject<AdmobUnitIdSettings> {
//     public:
//         static constexpr std::string_view kTypeName = "TOOLS.AdmobUnitIdSettings";
//         static void Reflect(engine::StructBuilder<AdmobUnitIdSettings>& s) { s.Field(...); }
//     };
//
// Fields missing from the JSON keep the values the constructor gives them.
std::string_view ShortTypeName(std::string_view fullName);

template <class T> class ScriptableObject : public Asset {
protected:
    ScriptableObject() : Asset(std::string(ShortTypeName(T::kTypeName))) {}
};

template <class T>
concept SettingsAssetType = std::derived_from<T, ScriptableObject<T>> && ReflectedStruct<T> &&
    std::default_initializable<T> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// Whether an asset of the bundle type can be asked for as the C++ type `wanted` (an asset class, or
// Asset for any).
bool AssetTypeMatches(std::type_index wanted, BundleAssetType type);

// The asset class object for a bundle or store asset, named `name`. Fails when the bytes are not
// what the type says (a template that is no JSON object, say).
// `spriteSheet` is a texture's sheet description, null for none.
// The bytes are taken, not copied, by the assets that keep them (images, sounds).
Result<std::shared_ptr<Asset>> MakeAsset(const std::string& name, BundleAssetType type,
                                         std::vector<std::uint8_t> bytes, const nlohmann::json& spriteSheet);

// A settings asset of type T from its JSON text; fails when the text is no JSON object or a field
// does not read.
template <SettingsAssetType T>
Result<std::shared_ptr<T>> MakeSettingsAsset(std::span<const std::uint8_t> json) {
    const Json data = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!data.is_object()) {
        return Fail("not a JSON object");
    }
    auto settings = std::make_shared<T>();
    ReadContext context;
    context.resolveAsset = SceneData::CurrentAssetResolver();
    try {
        Serial<T>::Read(data, *settings, context);
    } catch (const std::exception& fault) {
        return Fail(fault.what());
    }
    return settings;
}

} // namespace engine
