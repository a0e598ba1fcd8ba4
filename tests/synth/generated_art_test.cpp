// Checks the images that the build drew from content/art in every theme's colours: every source
// has its PNG at the size the drawing declares, in every theme, the sprite descriptions fit their
// images, and the pixels are where the game expects them (digits inside their cells, transparent
// corners around shapes).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Both roots are fixed at build time, so the tests do not depend on the working directory.
// Drawings come from the source tree, images and sprite descriptions from the build tree.
const fs::path kArtSources = fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content" / "art";
const fs::path kArtOutputs = fs::path(SLIDEPUZZLE_BINARY_DIR) / "generated" / "resources";

// The default theme's pictures, then each other theme's folder of its own.
std::vector<fs::path> ThemeFolders() {
    std::vector<fs::path> folders{kArtOutputs};
    for (const fs::directory_entry& theme :
         fs::directory_iterator(fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content" / "themes")) {
        if (theme.path().stem() != "light") {
            folders.push_back(kArtOutputs / "themes" / theme.path().stem());
        }
    }
    return folders;
}

// The window's icon is drawn once, in its own colours.
constexpr const char* kWindowIcon = "app_icon";

// A file that cannot be opened gives an empty string and no error. It shows up later, as -1 from
// SvgAttribute or as a parse exception in ReadSprite.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lets a unique_ptr release surfaces, so they are also freed when an ASSERT leaves a test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The image as 8-bit RGBA, so pixels can be read at fixed offsets.
Surface LoadRgba(const fs::path& path) {
    // Null stands for a failed load or conversion, so callers must assert the result before they
    // read its size or pixels.
    Surface loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        return nullptr;
    }
    // The conversion makes a new surface, and the loaded one is freed on return. RGBA32 means the
    // byte order R, G, B, A on any machine, which puts alpha at byte 3 of each pixel.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are pitch bytes apart, which may be more than 4 times the width. With a pitch of 400, pixel
// (2, 1) has its alpha at byte 400 + 2 * 4 + 3 = 411. Nothing checks the range, so x and y must
// lie inside the image.
std::uint8_t Alpha(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    return row[x * 4 + 3];
}

struct Box {
    int x, y, w, h;
};

// Counts pixels with alpha above 128, so the faint pixels of a smoothed edge do not count. The
// right and bottom ends are exclusive, and the box must lie inside the surface.
int OpaquePixels(const SDL_Surface& surface, Box box) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            count += Alpha(surface, x, y) > 128 ? 1 : 0;
        }
    }
    return count;
}

// The value of a whole-number attribute of the root <svg> element, or -1.
int SvgAttribute(const std::string& svg, const std::string& attribute) {
    // If there is no root element, the searches that start from npos find nothing either, so the
    // check can wait until all three are done.
    const std::size_t root = svg.find("<svg");
    const std::size_t end = svg.find('>', root);
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string key = " " + attribute + "=\"";
    const std::size_t at = svg.find(key, root);
    // A match beyond the closing bracket belongs to a child element and must not pass for the size
    // of the drawing.
    if (root == std::string::npos || at == std::string::npos || at > end) {
        return -1;
    }
    // Reading stops at the first character that is not a digit, so the closing quote or a unit
    // such as px does no harm.
    return std::stoi(svg.substr(at + key.size()));
}

// Names of the sources with this ending, without the ending itself. They are sorted because a
// directory is listed in no specified order.
std::vector<std::string> SourceNames(const std::string& extension) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kArtSources)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > extension.size() && file.ends_with(extension)) {
            names.push_back(file.substr(0, file.size() - extension.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json ReadSprite(const std::string& name) {
    return nlohmann::json::parse(ReadText(kArtOutputs / (name + ".sprite.json")));
}

TEST(GeneratedArt, EveryImageTheScreensUseIsDrawn) {
    const std::set<std::string> expected = {
        "app_icon", // the game's icon, for the window and the desktop
        "arrow_down",
        "arrow_up",
        "background",
        "board",
        "button_wide",
        "check",
        "chip",
        "digits",
        "dropdown",
        "dropdown_item",
        "dropdown_list",
        "icon_hint",
        "icon_home",
        "icon_music_off",
        "icon_music_on",
        "icon_next",
        "icon_pause",
        "icon_play",
        "icon_redo",
        "icon_sound_off",
        "icon_sound_on",
        "icon_stats",
        "icon_theme",
        "icon_undo",
        "logo_en",
        "logo_zh",
        "panel",
        "tile",
        "tile_hint",
        // the pause form's switch box, and the hint's arrow and the band around it
        "checkbox",
        "hint_arrow",
        "hint_arrow_halo",
        // what the undo, redo and hint buttons show while they have nothing to do
        "icon_hint_disabled",
        "icon_redo_disabled",
        "icon_undo_disabled",
    };
    const std::vector<std::string> sources = SourceNames(".svg");
    EXPECT_EQ(std::set<std::string>(sources.begin(), sources.end()), expected);
    for (const fs::path& folder : ThemeFolders()) {
        for (const std::string& name : expected) {
            EXPECT_EQ(fs::exists(folder / (name + ".png")), name != kWindowIcon || folder == kArtOutputs)
                << folder / name;
        }
    }
}

// A theme's picture stands in for the default one where it lies, so it has the same size.
TEST(GeneratedArt, EachPngHasTheSizeItsDrawingDeclares) {
    for (const fs::path& folder : ThemeFolders()) {
        for (const std::string& name : SourceNames(".svg")) {
            if (name == kWindowIcon && folder != kArtOutputs) {
                continue;
            }
            SCOPED_TRACE(folder / name);
            const std::string svg = ReadText(kArtSources / (name + ".svg"));
            const Surface image = LoadRgba(folder / (name + ".png"));
            ASSERT_TRUE(image) << IMG_GetError();
            EXPECT_EQ(image->w, SvgAttribute(svg, "width"));
            EXPECT_EQ(image->h, SvgAttribute(svg, "height"));
        }
    }
}

TEST(GeneratedArt, SpriteCellsAndBordersFitTheirImage) {
    const std::vector<std::string> sprites = SourceNames(".sprite.json");
    // Without this, finding no descriptions would skip the loop and let the test pass without
    // checking anything.
    EXPECT_FALSE(sprites.empty());
    for (const std::string& name : sprites) {
        SCOPED_TRACE(name);
        const Surface image = LoadRgba(kArtOutputs / (name + ".png"));
        ASSERT_TRUE(image);
        // The names come from the source folder, but the description read here is the one in the
        // build output, next to the image it has to fit.
        const nlohmann::json sprite = ReadSprite(name);
        ASSERT_TRUE(sprite.at("cells").is_array());
        ASSERT_FALSE(sprite.at("cells").empty());
        for (const nlohmann::json& cell : sprite.at("cells")) {
            const int x = cell.at("x"), y = cell.at("y"), w = cell.at("w"), h = cell.at("h");
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
            // A cell may touch the edge: x 90 with width 10 fits an image 100 wide.
            EXPECT_LE(x + w, image->w);
            EXPECT_LE(y + h, image->h);
        }
        if (sprite.contains("border")) {
            const nlohmann::json& border = sprite.at("border");
            // Strictly less, so at least one column, and below one row, remains between opposite
            // borders. Borders of 20 and 20 on an image 40 wide would fail.
            EXPECT_LT(border.at("left").get<int>() + border.at("right").get<int>(), image->w);
            EXPECT_LT(border.at("top").get<int>() + border.at("bottom").get<int>(), image->h);
        }
    }
}

// Sprite N of the sheet is digit N: ten equal cells side by side, each with its glyph well inside,
// so that no digit bleeds into its neighbour when a cell is cut out.
TEST(GeneratedArt, DigitSheetHoldsTenSeparateGlyphs) {
    const Surface sheet = LoadRgba(kArtOutputs / "digits.png");
    ASSERT_TRUE(sheet);
    const nlohmann::json cells = ReadSprite("digits").at("cells");
    ASSERT_EQ(cells.size(), 10u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("digit " + std::to_string(i));
        const Box cell{cells[i].at("x"), cells[i].at("y"), cells[i].at("w"), cells[i].at("h")};
        EXPECT_EQ(cell.w, cells[0].at("w").get<int>());
        EXPECT_EQ(cell.h, cells[0].at("h").get<int>());
        // Cells follow each other without gaps: with cells 64 wide, digit 3 starts at 192.
        EXPECT_EQ(cell.x, static_cast<int>(i) * cell.w);
        // More than a twentieth of the cell must be opaque; for a cell of 60 by 80 that is more
        // than 240 pixels.
        EXPECT_GT(OpaquePixels(*sheet, cell), cell.w * cell.h / 20) << "the cell holds a glyph";
        // A strip two pixels wide on either side must be free of opaque pixels, which leaves at
        // least four between neighbouring glyphs.
        EXPECT_EQ(OpaquePixels(*sheet, {cell.x, cell.y, 2, cell.h}), 0) << "left edge is clear";
        EXPECT_EQ(OpaquePixels(*sheet, {cell.x + cell.w - 2, cell.y, 2, cell.h}), 0) << "right edge is clear";
    }
}

// Shapes are drawn on transparency so they sit on any background; only the scene background
// covers its whole rectangle.
TEST(GeneratedArt, ShapesHaveTransparentCornersAndTheBackgroundIsOpaque) {
    for (const fs::path& folder : ThemeFolders()) {
        for (const std::string& name : SourceNames(".svg")) {
            if (name == kWindowIcon && folder != kArtOutputs) {
                continue;
            }
            SCOPED_TRACE(folder / name);
            const Surface image = LoadRgba(folder / (name + ".png"));
            ASSERT_TRUE(image);
            const int right = image->w - 1, bottom = image->h - 1;
            const int corners[4][2] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
            for (const auto& corner : corners) {
                const std::uint8_t alpha = Alpha(*image, corner[0], corner[1]);
                if (name == "background") {
                    EXPECT_EQ(alpha, 255);
                } else {
                    EXPECT_EQ(alpha, 0);
                }
            }
            EXPECT_GT(OpaquePixels(*image, {0, 0, image->w, image->h}), 0);
        }
    }
}

} // namespace
