#include "contrast_measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace app::test {
namespace {

// Colours closer than this (straight distance in RGB) count as the same.
constexpr int kSameColor = 24;
// Colours farther than this from the text's colour are surely not glyphs.
constexpr int kOtherColor = 96;
// How far from the glyphs what lies behind them is read: past their smoothed edges.
constexpr int kNearestBehind = 3;
constexpr int kFarthestBehind = 5;

int Distance(engine::Rgba a, engine::Rgba b) {
    const int r = a.r - b.r;
    const int g = a.g - b.g;
    const int bl = a.b - b.b;
    return static_cast<int>(std::lround(std::sqrt(double(r * r + g * g + bl * bl))));
}

engine::Rgba Blend(engine::Rgba over, engine::Rgba under) {
    const double a = over.a / 255.0;
    const auto mix = [a](int top, int bottom) {
        return static_cast<std::uint8_t>(std::lround(top * a + bottom * (1.0 - a)));
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255};
}

// The middle one by luminance.
engine::Rgba Median(std::vector<engine::Rgba> colors) {
    const auto middle = colors.begin() + static_cast<std::ptrdiff_t>(colors.size() / 2);
    std::nth_element(colors.begin(), middle, colors.end(), [](engine::Rgba a, engine::Rgba b) {
        return RelativeLuminance(a) < RelativeLuminance(b);
    });
    return *middle;
}

// The linear light of each 8-bit channel value, worked out once: every pixel of a screenshot asks.
double Channel(std::uint8_t value) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return linear[value];
}

// A text's box on the screen with a margin around it, where the pixels near its glyphs are found.
class Area {
public:
    Area(const engine::PixelImage& screen, int left, int top, int right, int bottom, int margin)
        : screen_(screen), left_(left), top_(top), right_(right), bottom_(bottom),
          x0_(std::max(left - margin, 0)), y0_(std::max(top - margin, 0)),
          width_(std::min(right + margin, screen.width) - x0_),
          height_(std::min(bottom + margin, screen.height) - y0_) {}

    bool InBox(int x, int y) const { return x >= left_ && y >= top_ && x < right_ && y < bottom_; }

    // For every pixel of the area the steps (of eight neighbours) to the nearest of `seeds`, up to
    // kFarthestBehind; -1 farther away. By Index.
    std::vector<int> Steps(const std::vector<bool>& seeds) const {
        std::vector<int> steps(seeds.size(), -1);
        std::deque<std::pair<int, int>> queue;
        for (int y = y0_; y < y0_ + height_; ++y) {
            for (int x = x0_; x < x0_ + width_; ++x) {
                if (seeds[Index(x, y)]) {
                    steps[Index(x, y)] = 0;
                    queue.emplace_back(x, y);
                }
            }
        }
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            const int step = steps[Index(x, y)];
            if (step == kFarthestBehind) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= x0_ && ny >= y0_ && nx < x0_ + width_ && ny < y0_ + height_ &&
                        steps[Index(nx, ny)] < 0) {
                        steps[Index(nx, ny)] = step + 1;
                        queue.emplace_back(nx, ny);
                    }
                }
            }
        }
        return steps;
    }

    // The pixels of the area for which `pick(x, y, index)` holds.
    template <class Pick> std::vector<engine::Rgba> Pixels(Pick pick) const {
        std::vector<engine::Rgba> found;
        for (int y = y0_; y < y0_ + height_; ++y) {
            for (int x = x0_; x < x0_ + width_; ++x) {
                if (pick(x, y, Index(x, y))) {
                    found.push_back(screen_.At(x, y));
                }
            }
        }
        return found;
    }

    // Which pixels of the area lie in the box in patches (of eight neighbours) that `in` picks and
    // that are shaped like glyphs: at most `largest` pixels across and high, nowhere thicker than
    // `thickest` pixels from their edge to their middle, and clear of the box's edge (a patch that
    // runs into it is part of what lies around the text). By Index.
    template <class In> std::vector<bool> Patches(In in, int largest, int thickest) const {
        std::vector<bool> picked(static_cast<std::size_t>(width_ * height_), false);
        std::vector<bool> inside(picked.size(), false);
        for (int y = top_; y < bottom_; ++y) {
            for (int x = left_; x < right_; ++x) {
                inside[Index(x, y)] = in(x, y);
            }
        }
        const std::vector<int> depth = Depths(inside);
        std::vector<bool> seen(picked.size(), false);
        for (int y = top_; y < bottom_; ++y) {
            for (int x = left_; x < right_; ++x) {
                if (seen[Index(x, y)] || !inside[Index(x, y)]) {
                    continue;
                }
                std::vector<std::pair<int, int>> patch{{x, y}};
                seen[Index(x, y)] = true;
                int minX = x, maxX = x, minY = y, maxY = y, deepest = 0;
                for (std::size_t i = 0; i < patch.size(); ++i) {
                    const auto [px, py] = patch[i];
                    minX = std::min(minX, px);
                    maxX = std::max(maxX, px);
                    minY = std::min(minY, py);
                    maxY = std::max(maxY, py);
                    deepest = std::max(deepest, depth[Index(px, py)]);
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = px + dx;
                            const int ny = py + dy;
                            if (InBox(nx, ny) && !seen[Index(nx, ny)] && inside[Index(nx, ny)]) {
                                seen[Index(nx, ny)] = true;
                                patch.emplace_back(nx, ny);
                            }
                        }
                    }
                }
                const bool clear = minX > left_ && minY > top_ && maxX < right_ - 1 && maxY < bottom_ - 1;
                if (clear && maxX - minX < largest && maxY - minY < largest && deepest <= thickest) {
                    for (const auto& [px, py] : patch) {
                        picked[Index(px, py)] = true;
                    }
                }
            }
        }
        return picked;
    }

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>((y - y0_) * width_ + x - x0_); }

private:
    // For each pixel of `inside` the steps (of eight neighbours) to the nearest pixel that is not.
    std::vector<int> Depths(const std::vector<bool>& inside) const {
        std::vector<int> depth(inside.size(), 0);
        const auto at = [&](int x, int y) {
            return x < x0_ || y < y0_ || x >= x0_ + width_ || y >= y0_ + height_ ? 0 : depth[Index(x, y)];
        };
        for (int y = y0_; y < y0_ + height_; ++y) {
            for (int x = x0_; x < x0_ + width_; ++x) {
                if (inside[Index(x, y)]) {
                    depth[Index(x, y)] =
                        1 + std::min({at(x - 1, y), at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)});
                }
            }
        }
        for (int y = y0_ + height_ - 1; y >= y0_; --y) {
            for (int x = x0_ + width_ - 1; x >= x0_; --x) {
                if (inside[Index(x, y)]) {
                    depth[Index(x, y)] = std::min(
                        depth[Index(x, y)],
                        1 + std::min({at(x + 1, y), at(x + 1, y + 1), at(x, y + 1), at(x - 1, y + 1)}));
                }
            }
        }
        return depth;
    }

    const engine::PixelImage& screen_;
    int left_, top_, right_, bottom_;
    int x0_, y0_, width_, height_;
};

} // namespace

double RelativeLuminance(engine::Rgba color) {
    return 0.2126 * Channel(color.r) + 0.7152 * Channel(color.g) + 0.0722 * Channel(color.b);
}

double ContrastRatio(engine::Rgba a, engine::Rgba b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast MeasureText(const engine::PixelImage& screen, const PixelBox& box, engine::Rgba color,
                         int fontPixels) {
    const int left = std::max(box.x, 0);
    const int top = std::max(box.y, 0);
    const int right = std::min(box.x + box.w, screen.width);
    const int bottom = std::min(box.y + box.h, screen.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    const engine::Rgba opaque{color.r, color.g, color.b, 255};
    std::vector<engine::Rgba> others;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (Distance(screen.At(x, y), opaque) > kOtherColor) {
                others.push_back(screen.At(x, y));
            }
        }
    }
    if (others.empty()) {
        return {};
    }
    const engine::Rgba glyph = Blend(color, Median(std::move(others)));

    const Area area(screen, left, top, right, bottom, kFarthestBehind + 1);
    // A glyph's stroke is far thinner than its height (a bold one about a sixth of it).
    const std::vector<bool> cores =
        area.Patches([&](int x, int y) { return Distance(screen.At(x, y), glyph) <= kSameColor; },
                     fontPixels * 3 / 2, std::max(2, fontPixels / 6));
    TextContrast result;
    result.glyphPixels = static_cast<int>(std::count(cores.begin(), cores.end(), true));
    if (result.glyphPixels == 0) {
        return result;
    }
    const std::vector<int> fromCores = area.Steps(cores);
    const std::vector<engine::Rgba> nearCores =
        area.Pixels([&](int, int, std::size_t i) { return fromCores[i] >= kNearestBehind; });
    if (nearCores.empty()) {
        return result;
    }
    // Small text has strokes with no pixel of the full colour: the glyphs are also the pixels next to
    // the full ones that are nearer the text's colour than what lies around them (by the ratios'
    // geometric middle).
    const double half = std::sqrt(ContrastRatio(glyph, Median(nearCores)));
    const auto inkLike = [&](int x, int y) { return ContrastRatio(screen.At(x, y), glyph) < half; };
    std::vector<bool> ink(cores.size(), false);
    area.Pixels([&](int x, int y, std::size_t i) {
        ink[i] = fromCores[i] >= 0 && fromCores[i] <= 2 && inkLike(x, y);
        return false;
    });
    const std::vector<int> fromInk = area.Steps(ink);
    const std::vector<engine::Rgba> behind = area.Pixels(
        [&](int x, int y, std::size_t i) { return fromInk[i] >= kNearestBehind - 1 && !inkLike(x, y); });
    if (behind.empty()) {
        return result;
    }
    std::vector<double> ratios;
    for (const engine::Rgba pixel : behind) {
        ratios.push_back(ContrastRatio(glyph, pixel));
    }
    const auto twentieth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 20);
    std::nth_element(ratios.begin(), twentieth, ratios.end());
    result.ratio = *twentieth;
    return result;
}

std::optional<double> MeasureShape(const engine::PixelImage& screen, const PixelBox& box) {
    struct Side {
        int x, y;   // the first pixel inside, in the middle of the side
        int dx, dy; // one step inwards
        int depth;  // how far in to walk
    };
    const int midX = box.x + box.w / 2;
    const int midY = box.y + box.h / 2;
    const int across = std::max(box.w / 5, 4);
    const int down = std::max(box.h / 5, 4);
    const Side sides[] = {
        {box.x, midY, 1, 0, across},
        {box.x + box.w - 1, midY, -1, 0, across},
        {midX, box.y, 0, 1, down},
        {midX, box.y + box.h - 1, 0, -1, down},
    };
    std::optional<double> weakest;
    for (const Side& side : sides) {
        // Sideways to the walk: -1, 0, 1 pixels beside the line.
        const auto beside = [&](int x, int y, int offset) {
            return side.dx != 0 ? std::pair{x, y + offset} : std::pair{x + offset, y};
        };
        std::vector<engine::Rgba> outside;
        for (int out = 3; out <= 6; ++out) {
            for (int offset = -2; offset <= 2; ++offset) {
                const auto [x, y] = beside(side.x - side.dx * out, side.y - side.dy * out, offset);
                if (screen.InBounds(x, y)) {
                    outside.push_back(screen.At(x, y));
                }
            }
        }
        if (outside.empty()) {
            continue;
        }
        const engine::Rgba around = Median(std::move(outside));
        double strongest = 1.0;
        for (int in = 0; in < side.depth; ++in) {
            std::vector<engine::Rgba> line;
            for (int offset = -1; offset <= 1; ++offset) {
                const auto [x, y] = beside(side.x + side.dx * in, side.y + side.dy * in, offset);
                if (screen.InBounds(x, y)) {
                    line.push_back(screen.At(x, y));
                }
            }
            if (!line.empty()) {
                strongest = std::max(strongest, ContrastRatio(around, Median(std::move(line))));
            }
        }
        weakest = std::min(weakest.value_or(strongest), strongest);
    }
    return weakest;
}

} // namespace app::test
