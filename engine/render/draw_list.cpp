#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// More rectangles than this are drawn as the one that holds them all.
constexpr std::size_t kMaxDamageRects = 4;

PixelRect OutputRect(PixelSize output) {
    return {0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// Out to whole pixels: the renderer rounds edges to the nearest pixel.
PixelRect WholePixels(const PixelRect& r) {
    const float left = std::floor(r.x);
    const float top = std::floor(r.y);
    return {left, top, std::ceil(r.Right()) - left, std::ceil(r.Bottom()) - top};
}

// A command and the clip it is drawn under; `placed` is what it may touch (for a clip, the area
// it lets through).
struct Placed {
    const DrawCommand* command;
    PixelRect clip;
    PixelRect placed;
    bool operator==(const Placed& other) const { return *command == *other.command && clip == other.clip; }
};

std::vector<Placed> Place(const DrawList& list) {
    std::vector<Placed> placed;
    placed.reserve(list.commands.size());
    std::vector<PixelRect> clips{OutputRect(list.output)};
    for (const DrawCommand& command : list.commands) {
        const PixelRect clip = clips.back();
        switch (command.kind) {
        case DrawKind::PushClip:
            clips.push_back(Intersect(clip, command.draw.dest));
            placed.push_back({&command, clip, clips.back()});
            break;
        case DrawKind::PopClip:
            if (clips.size() > 1) {
                clips.pop_back();
            }
            placed.push_back({&command, clip, {}});
            break;
        default:
            placed.push_back({&command, clip, Intersect(clip, WholePixels(command.Bounds()))});
            break;
        }
    }
    return placed;
}

void Merge(std::vector<PixelRect>& rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.IsEmpty(); });
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (rects.size() > kMaxDamageRects) {
        PixelRect all{};
        for (const PixelRect& r : rects) {
            all = Union(all, r);
        }
        rects = {all};
    }
}

} // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
    return kind == other.kind && textureId == other.textureId && draw == other.draw &&
           borders == other.borders && borderScale == other.borderScale;
}

PixelRect DrawCommand::Bounds() const {
    const PixelRect& dest = draw.dest;
    if (kind != DrawKind::Quad || draw.rotationDegrees == 0) {
        return dest;
    }
    // The turned rectangle's corners, and a pixel more for how the turned copy is sampled.
    const PixelPoint pivot = draw.pivot.value_or(PixelPoint{dest.w * 0.5f, dest.h * 0.5f});
    const double radians = draw.rotationDegrees * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float cx = dest.x + pivot.x;
    const float cy = dest.y + pivot.y;
    float left = cx, top = cy, right = cx, bottom = cy;
    for (const PixelPoint corner :
         {PixelPoint{dest.x, dest.y}, PixelPoint{dest.Right(), dest.y}, PixelPoint{dest.x, dest.Bottom()},
          PixelPoint{dest.Right(), dest.Bottom()}}) {
        const float dx = corner.x - cx;
        const float dy = corner.y - cy;
        const float x = cx + dx * c - dy * s;
        const float y = cy + dx * s + dy * c;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {left - 1, top - 1, right - left + 2, bottom - top + 2};
}

std::vector<PixelRect> FrameDamage(const DrawList& before, const DrawList& after,
                                   const std::function<bool(const DrawCommand&)>& clipSafe,
                                   std::span<const PixelRect> extra) {
    const PixelRect screen = OutputRect(after.output);
    if (before.output != after.output || before.clear != after.clear) {
        return {screen};
    }
    const std::vector<Placed> old = Place(before);
    const std::vector<Placed> now = Place(after);
    std::vector<PixelRect> damage;
    const auto add = [&damage](const Placed& p) { damage.push_back(p.placed); };
    if (old.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!(old[i] == now[i])) {
                add(old[i]);
                add(now[i]);
            }
        }
    } else {
        std::size_t prefix = 0;
        while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) {
            ++prefix;
        }
        std::size_t suffix = 0;
        while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
               old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
            ++suffix;
        }
        std::for_each(old.begin() + static_cast<std::ptrdiff_t>(prefix),
                      old.end() - static_cast<std::ptrdiff_t>(suffix), add);
        std::for_each(now.begin() + static_cast<std::ptrdiff_t>(prefix),
                      now.end() - static_cast<std::ptrdiff_t>(suffix), add);
    }
    for (const PixelRect& r : extra) {
        damage.push_back(WholePixels(r));
    }
    Merge(damage);
    // Grow the damage over every command it cuts that cannot be drawn in part, until none is cut.
    for (bool grown = !damage.empty(); grown;) {
        grown = false;
        for (const Placed& p : now) {
            if (p.placed.IsEmpty() || p.command->kind == DrawKind::PushClip ||
                p.command->kind == DrawKind::PopClip) {
                continue;
            }
            // Asked only of a command that the damage cuts: most lie wholly inside or outside it.
            std::optional<bool> safe;
            for (PixelRect& r : damage) {
                if (Overlap(r, p.placed) && !Holds(r, p.placed) && !Intersect(r, p.placed).IsEmpty()) {
                    if (!safe) {
                        safe = clipSafe(*p.command);
                    }
                    if (*safe) {
                        break;
                    }
                    r = Union(r, p.placed);
                    grown = true;
                }
            }
        }
        Merge(damage);
    }
    for (PixelRect& r : damage) {
        r = Intersect(r, screen);
    }
    std::erase_if(damage, [](const PixelRect& r) { return r.IsEmpty(); });
    return damage;
}

} // namespace engine
