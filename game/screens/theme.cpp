#include "game/screens/theme.h"

#include "engine/assets/look.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/serial.h"
#include "engine/ui/focus.h"
#include "game/state/game_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace Game {
namespace {

constexpr std::array<std::string_view, 3> kThemes = {"light", "dark", "contrast"};

// Chosen on the command line: the saved theme does not replace it.
bool& ChosenForRun() {
    static bool chosen = false;
    return chosen;
}

// The look of a theme file; none, after an error line, when it cannot be read.
std::optional<engine::LookData> ReadTheme(std::string_view name) {
    const std::string path = "themes/" + std::string(name);
    const std::shared_ptr<engine::TextAsset> file = engine::ResourceStore::Load<engine::TextAsset>(path);
    const engine::Json theme = file ? engine::Json::parse(file->text(), nullptr, false) : engine::Json();
    if (!theme.is_object() || !theme.contains("colors") || !theme["colors"].is_object()) {
        engine::Log::Error("The theme " + path + " cannot be read");
        return std::nullopt;
    }
    engine::LookData look{.name = std::string(name),
                          .spriteFolder = name == kDefaultTheme ? std::string() : path,
                          .colors = {}};
    engine::ReadContext context;
    for (const auto& [key, value] : theme["colors"].items()) {
        try {
            engine::Color color;
            engine::Serial<engine::Color>::Read(value, color, context);
            look.colors.emplace(key, color);
        } catch (const std::exception& error) {
            engine::Log::Error("The theme " + path + " has a colour " + key +
                               " that is none: " + error.what());
        }
    }
    return look;
}

} // namespace

std::span<const std::string_view> ThemeNames() {
    return kThemes;
}

bool IsThemeName(std::string_view name) {
    return std::find(kThemes.begin(), kThemes.end(), name) != kThemes.end();
}

std::string_view NextTheme(std::string_view name) {
    const auto at = std::find(kThemes.begin(), kThemes.end(), name);
    return at == kThemes.end() || at + 1 == kThemes.end() ? kThemes.front() : *(at + 1);
}

bool UseTheme(std::string_view name) {
    if (!IsThemeName(name)) {
        return false;
    }
    std::optional<engine::LookData> look = ReadTheme(name);
    if (!look) {
        return false;
    }
    engine::Look::Use(std::move(*look));
    // The focus ring is drawn by the toolkit, in the colours it is given.
    const std::optional<engine::Color> ring = ThemeColor("focusRing");
    const std::optional<engine::Color> halo = ThemeColor("focusHalo");
    if (ring && halo) {
        engine::Focus::SetRingColors(*ring, *halo);
    }
    return true;
}

std::string_view CurrentTheme() {
    return engine::Look::Current().name;
}

std::optional<engine::Color> ThemeColor(std::string_view name) {
    return engine::Look::ColorNamed(name);
}

void UseRunTheme(std::optional<std::string> chosen) {
    ChosenForRun() = chosen.has_value();
    UseTheme(chosen.value_or(std::string(kDefaultTheme)));
}

void UseSavedTheme(const Progress* progress) {
    if (ChosenForRun() || progress == nullptr) {
        return;
    }
    UseTheme(IsThemeName(progress->theme) ? std::string_view(progress->theme) : kDefaultTheme);
}

void ChooseTheme(std::string_view name) {
    if (!UseTheme(name)) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    if (Progress* progress = manager.GetProgress()) {
        progress->theme = std::string(name);
        manager.SaveProgress();
    }
}

} // namespace Game
