// The screens' labels and number cells at their most crowded, measured with the game's own fonts
// at each text's size: every label holds its text in English and in Chinese, and every cell holds
// the widest value it can show (a time of 9999.9 s, five-digit move counts) on one line.

#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// A text of a scene or form template: where it is, how wide its rectangle is in canvas units, its
// font, and the localization key it shows, if any.
struct TextItem {
    std::string path;
    float width = 0;
    int size = 0;
    bool bold = false;
    std::string key;
};

const json* ComponentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) {
        return nullptr;
    }
    for (const json& c : object["components"]) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

// Walks the objects under a parent `parentWidth` units wide (a top-level object lies on the 720
// units wide design canvas).
void CollectTexts(const json& object, const std::string& parentPath, float parentWidth,
                  std::vector<TextItem>& out) {
    float width = parentWidth;
    std::string path = parentPath;
    if (object.contains("name")) {
        path += "/" + object["name"].get<std::string>();
    }
    if (object.contains("transform")) {
        const json& t = object["transform"];
        const json anchorMin = t.value("anchorMin", json::array({0.5, 0.5}));
        const json anchorMax = t.value("anchorMax", json::array({0.5, 0.5}));
        const json sizeDelta = t.value("sizeDelta", json::array({100, 100}));
        width =
            parentWidth * (anchorMax[0].get<float>() - anchorMin[0].get<float>()) + sizeDelta[0].get<float>();
    }
    if (const json* text = ComponentOf(object, "engine.Text")) {
        const json fields = text->value("fields", json::object());
        TextItem item{path, width, fields.value("fontSize", 14), fields.value("fontStyle", "") == "Bold", ""};
        if (const json* localized = ComponentOf(object, "Platform.LocalizedText")) {
            item.key = localized->value("fields", json::object()).value("key", "");
        }
        out.push_back(item);
    }
    for (const json& child : object.value("children", json::array())) {
        CollectTexts(child, path, width, out);
    }
}

std::vector<TextItem> TextsOf(const fs::path& file) {
    const json content = ReadJson(file);
    std::vector<TextItem> texts;
    const json& roots = content.is_array() ? content : content.value("objects", json::array({content}));
    for (const json& root : roots) {
        CollectTexts(root, "", 720.0f, texts);
    }
    return texts;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::Renderer::Offscreen({720, 1280});
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<engine::TextRenderer>(*renderer, fonts);
        const fs::path localization = content / "resources/localization";
        for (const char* language : {"en.json", "zh-CN.json"}) {
            languages[language] = ReadJson(localization / language).at("texts");
        }
    }

    float WidthOf(const TextItem& item, const std::string& shown) {
        const engine::TextStyle style{.face = item.bold ? engine::FontFace::Bold : engine::FontFace::Regular,
                                      .size = static_cast<float>(item.size)};
        return text->Measure(shown, style).width;
    }

    const fs::path content = fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content";
    const std::vector<fs::path> screens{content / "scenes/CoverScene.json",
                                        content / "scenes/BattleScene.json",
                                        content / "scenes/ReplayScene.json",
                                        content / "bundles/toolsassets/forms/PauseForm.json",
                                        content / "bundles/toolsassets/forms/WinForm.json",
                                        content / "bundles/toolsassets/forms/StatsForm.json",
                                        content / "bundles/toolsassets/forms/ConfirmForm.json",
                                        content / "bundles/toolsassets/forms/CodeForm.json"};
    engine::FontLibrary fonts;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::TextRenderer> text;
    std::map<std::string, json> languages;
};

TEST_F(TextFit, EveryLabelHoldsItsTextInBothLanguages) {
    int labels = 0;
    for (const fs::path& screen : screens) {
        for (const TextItem& item : TextsOf(screen)) {
            if (item.key.empty()) {
                continue;
            }
            for (const auto& [language, texts] : languages) {
                ASSERT_TRUE(texts.contains(item.key)) << item.key << " in " << language;
                const std::string shown = texts[item.key];
                if (shown.find('{') != std::string::npos) {
                    continue; // filled in by the screen; its longest form depends on the counts
                }
                ++labels;
                EXPECT_LE(WidthOf(item, shown), item.width)
                    << screen.filename() << item.path << ": \"" << shown << "\" at " << item.size;
            }
        }
    }
    EXPECT_GT(labels, 30);
}

TEST_F(TextFit, EveryNumberCellHoldsItsWidestValue) {
    // By the end of the text's path; the rank columns of the statistics share their row's value.
    const struct {
        const char* file;
        const char* pathEnd;
        const char* widest;
    } cells[] = {
        {"CoverScene.json", "/BestTime/Record", "9999.9"},
        {"BattleScene.json", "/BestTime/Record", "9999.9"},
        {"BattleScene.json", "/Moves/Count", "99999"},
        {"BattleScene.json", "/Clock/Time", "9999.9"},
        {"WinForm.json", "/Panel/Time", "9999.9"},
        {"WinForm.json", "/Panel/BestTime", "9999.9"},
        {"WinForm.json", "/Panel/Moves", "99999"},
        {"WinForm.json", "/Panel/FewestMoves", "99999"},
        {"StatsForm.json", "/Panel/Started", "9999"},
        {"StatsForm.json", "/Panel/Won", "9999"},
        {"StatsForm.json", "/Panel/BestTime", "9999.9"},
        {"StatsForm.json", "/Panel/FewestMoves", "99999"},
        {"StatsForm.json", "/Panel/MeanTime", "9999.9"},
        {"StatsForm.json", "/Panel/BestAo5", "9999.9"},
        {"StatsForm.json", "/Panel/Ao12", "9999.9"},
        {"BattleScene.json", "/BestTime/SessionAverage", "ao5 9999.9"},
        {"ReplayScene.json", "/Solve/Time", "9999.9"},
        {"ReplayScene.json", "/Moves/Count", "99999"},
        {"ReplayScene.json", "/Clock/Time", "9999.9"},
        {"ReplayScene.json", "/SpeedButton/Label", "4×"},
        // A 6 x 6 code's widest line, in its widest characters.
        {"PauseForm.json", "/Panel/DealCode", "MMMMM WWWWW MMMMM"},
        {"WinForm.json", "/Panel/DealCode", "MMMMM WWWWW MMMMM"},
    };
    for (const auto& cell : cells) {
        const auto screen = std::find_if(screens.begin(), screens.end(),
                                         [&](const fs::path& p) { return p.filename() == cell.file; });
        ASSERT_NE(screen, screens.end()) << cell.file;
        int found = 0;
        for (const TextItem& item : TextsOf(*screen)) {
            const bool statsColumn = std::string(cell.file) == "StatsForm.json";
            const std::string stem = statsColumn ? item.path.substr(0, item.path.size() - 1) : item.path;
            if (!stem.ends_with(cell.pathEnd) || (statsColumn && !std::isdigit(item.path.back()))) {
                continue;
            }
            ++found;
            EXPECT_LE(WidthOf(item, cell.widest), item.width)
                << cell.file << item.path << ": \"" << cell.widest << "\" at " << item.size;
        }
        EXPECT_GT(found, 0) << cell.file << " has no " << cell.pathEnd;
    }
}

TEST_F(TextFit, TheKeptGameLineOnTheContinueButtonHoldsItsWidestValuesInBothLanguages) {
    int found = 0;
    for (const TextItem& item : TextsOf(content / "scenes/BattleScene.json")) {
        if (!item.path.ends_with("/ContinueButton/Detail")) {
            continue;
        }
        ++found;
        for (const auto& [language, texts] : languages) {
            for (const char* key : {"battle.kept_game", "battle.kept_game_one_move"}) {
                std::string shown = texts.at(key);
                for (const auto& [name, widest] :
                     {std::pair{"{time}", "9999.9"}, std::pair{"{moves}", "99999"}}) {
                    const std::size_t at = shown.find(name);
                    if (at != std::string::npos) {
                        shown.replace(at, std::string_view(name).size(), widest);
                    }
                }
                EXPECT_LE(WidthOf(item, shown), item.width)
                    << language << ": \"" << shown << "\" at " << item.size;
            }
        }
    }
    EXPECT_EQ(found, 1);
}

// The hint label is filled in by the battle screen: each of its texts, with a three-digit count where
// it has one (a 6 x 6 hint walks about 150 touches).
TEST_F(TextFit, TheHintLabelHoldsEachOfItsTexts) {
    int found = 0;
    for (const TextItem& item : TextsOf(content / "scenes/BattleScene.json")) {
        if (!item.path.ends_with("/HintText")) {
            continue;
        }
        ++found;
        for (const auto& [language, texts] : languages) {
            int checked = 0;
            for (const auto& [key, value] : texts.items()) {
                if (key.rfind("battle.hint_", 0) != 0) {
                    continue;
                }
                std::string shown = value;
                if (const std::size_t at = shown.find("{0}"); at != std::string::npos) {
                    shown.replace(at, 3, "999");
                }
                ++checked;
                EXPECT_LE(WidthOf(item, shown), item.width) << language << ": \"" << shown << "\"";
            }
            EXPECT_EQ(checked, 6) << language;
        }
    }
    EXPECT_EQ(found, 1);
}

// Labels whose texts the forms choose: the confirmation's question, what is lost and its button, and
// each line of what the win beat.
TEST_F(TextFit, LabelsTheFormsFillHoldEachOfTheirTextsInBothLanguages) {
    const struct {
        const char* file;
        const char* pathEnd;
        std::vector<const char*> keys;
    } labels[] = {
        {"ConfirmForm.json", "/Panel/Title", {"confirm.restart_title", "confirm.new_game_title"}},
        {"ConfirmForm.json", "/Panel/Detail", {"confirm.restart_detail", "confirm.new_game_detail"}},
        {"ConfirmForm.json", "/Panel/ConfirmButton/Label", {"confirm.restart", "confirm.new_game"}},
        {"WinForm.json", "/Panel/NewBest", {"win.record_time", "win.record_moves"}},
    };
    for (const auto& label : labels) {
        const auto screen = std::find_if(screens.begin(), screens.end(),
                                         [&](const fs::path& p) { return p.filename() == label.file; });
        ASSERT_NE(screen, screens.end()) << label.file;
        int found = 0;
        for (const TextItem& item : TextsOf(*screen)) {
            if (!item.path.ends_with(label.pathEnd)) {
                continue;
            }
            ++found;
            for (const auto& [language, texts] : languages) {
                for (const char* key : label.keys) {
                    const std::string shown = texts.at(key);
                    EXPECT_LE(WidthOf(item, shown), item.width) << label.file << item.path << " " << language
                                                                << ": \"" << shown << "\" at " << item.size;
                }
            }
        }
        EXPECT_EQ(found, 1) << label.file << label.pathEnd;
    }
}

// The line under the code field holds every reason a code is none, with its widest values.
TEST_F(TextFit, EveryProblemWithACodeFitsOnTheLineUnderTheField) {
    const std::vector<TextItem> texts = TextsOf(content / "bundles/toolsassets/forms/CodeForm.json");
    const auto line = std::find_if(texts.begin(), texts.end(), [](const TextItem& item) {
        return item.path.ends_with("/Panel/Problem");
    });
    ASSERT_NE(line, texts.end());
    int checked = 0;
    for (const auto& [language, table] : languages) {
        for (const auto& [key, value] : table.items()) {
            if (!key.starts_with("code.error_")) {
                continue;
            }
            std::string shown = value;
            for (const auto& [name, widest] : {std::pair{"{rank}", "6"}, std::pair{"{expected}", "30"},
                                               std::pair{"{length}", "48"}, std::pair{"{character}", "W"}}) {
                for (std::size_t at = shown.find(name); at != std::string::npos; at = shown.find(name)) {
                    shown.replace(at, std::string_view(name).size(), widest);
                }
            }
            ++checked;
            EXPECT_LE(WidthOf(*line, shown), line->width) << language << ": \"" << shown << "\"";
        }
    }
    EXPECT_EQ(checked, 14);
}

} // namespace
