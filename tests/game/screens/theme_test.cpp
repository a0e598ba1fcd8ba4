// The themes: their order, using one from the built content, the colours every theme must have for
// what the scenes, templates and art name, and the pictures a button shows while it has nothing
// to do.

#include "engine/assets/look.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/screens/theme.h"
#include "game/screens/usable_button.h"
#include "support/world_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Game {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SLIDEPUZZLE_SOURCE_DIR;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> ColoursOf(const std::string& theme) {
    const nlohmann::json file =
        nlohmann::json::parse(ReadText(kSource / "content/themes" / (theme + ".json")));
    std::set<std::string> names;
    for (const auto& [name, value] : file.at("colors").items()) {
        names.insert(name);
    }
    return names;
}

TEST(Themes, APressGoesLightDarkHighContrastAndRoundAgain) {
    EXPECT_EQ(std::vector<std::string_view>(ThemeNames().begin(), ThemeNames().end()),
              (std::vector<std::string_view>{"light", "dark", "contrast"}));
    EXPECT_EQ(NextTheme("light"), "dark");
    EXPECT_EQ(NextTheme("dark"), "contrast");
    EXPECT_EQ(NextTheme("contrast"), "light");
    EXPECT_EQ(NextTheme("sepia"), "light");
    EXPECT_TRUE(IsThemeName(kDefaultTheme));
    EXPECT_FALSE(IsThemeName("Dark"));
    for (const fs::directory_entry& file : fs::directory_iterator(kSource / "content/themes")) {
        EXPECT_TRUE(IsThemeName(file.path().stem().string()))
            << file.path() << " is a theme no press reaches";
    }
}

// A colour one theme lacks would leave a text in its scene colour, or a part of a drawing black.
TEST(Themes, EveryThemeHasEveryColourTheScreensAndTheArtName) {
    const std::set<std::string> light = ColoursOf("light");
    for (std::string_view theme : ThemeNames()) {
        EXPECT_EQ(ColoursOf(std::string(theme)), light) << theme;
    }
    for (const char* askedByCode : {"tileNumber", "focusRing", "focusHalo"}) {
        EXPECT_TRUE(light.contains(askedByCode)) << askedByCode;
    }
    const std::regex named(R"re("colorName": "([A-Za-z]+)")re");
    const std::regex classed(R"re((?:class="|\s)(?:fill|stroke|stop|flood)-([A-Za-z]+)(?=[\s"]))re");
    for (const auto& [folder, pattern] : {std::pair{"content/scenes", &named},
                                          {"content/bundles", &named},
                                          {"content/resources", &named},
                                          {"content/art", &classed}}) {
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string text = ReadText(file.path());
            for (std::sregex_iterator at(text.begin(), text.end(), *pattern), end; at != end; ++at) {
                EXPECT_TRUE(light.contains((*at)[1].str()))
                    << file.path() << " names the colour " << (*at)[1];
            }
        }
    }
}

class ThemeInUse : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Application::SetDataPath((fs::path(SLIDEPUZZLE_BINARY_DIR) / "data").string());
    }
};

TEST_F(ThemeInUse, AThemeIsTheLookOfTheScreen) {
    ASSERT_TRUE(UseTheme("dark"));
    EXPECT_EQ(CurrentTheme(), "dark");
    EXPECT_EQ(engine::Look::Current().spriteFolder, "themes/dark");
    EXPECT_EQ(ThemeColor("text"), (engine::Color{0xE8 / 255.0f, 0xED / 255.0f, 0xF6 / 255.0f, 1.0f}));
    const engine::Sprite tile("tile", {}, {256, 256});
    const engine::Sprite& dark = engine::Look::SpriteFor(tile);
    EXPECT_NE(&dark, &tile) << "the theme's own picture, themes/dark/tile";
    EXPECT_EQ(dark.Name(), "tile");
    EXPECT_EQ(dark.size().width, 256);

    ASSERT_TRUE(UseTheme("light"));
    EXPECT_EQ(engine::Look::Current().spriteFolder, "") << "the default theme's pictures are the ones loaded";
    EXPECT_EQ(&engine::Look::SpriteFor(tile), &tile);

    EXPECT_FALSE(UseTheme("sepia"));
    EXPECT_EQ(CurrentTheme(), "light");
}

TEST_F(ThemeInUse, AButtonWithNothingToDoShowsItsQuietPictureOrFades) {
    engine::GameObject& undo = engine::GameObject::Create("Undo", engine::GameObject::Kind::Rect);
    auto& image = undo.AddComponent<engine::Image>();
    image.sprite = engine::ResourceStore::Load<engine::Sprite>("icon_undo");
    auto& button = undo.AddComponent<engine::Button>();
    ShowUsable(&button, false);
    EXPECT_FALSE(button.interactable);
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->Name(), "icon_undo_disabled");
    EXPECT_EQ(image.color.a, 1.0f) << "drawn whole: it must stand out";
    ShowUsable(&button, true);
    EXPECT_EQ(image.sprite->Name(), "icon_undo");

    image.sprite = engine::ResourceStore::Load<engine::Sprite>("icon_stats");
    ShowUsable(&button, false);
    EXPECT_EQ(image.sprite->Name(), "icon_stats");
    EXPECT_EQ(image.color.a, 0.4f) << "a picture without a quiet one fades";
}

} // namespace
} // namespace Game
