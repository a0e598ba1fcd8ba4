/*
 * Turns preset enumerators into coordinates by using their numbers as indexes into two constant
 * tables. Both public functions go through one lookup, which checks the number against the size of
 * the table it is given.
 */
#include "framework/adapt/rect_preset_math.h"

#include <array>

namespace TOOLS {

namespace {

// Indexed by the enumerators' values.
constexpr std::array<AnchorPreset, 16> kAnchorPresets{{
    {.min = {0.0f, 1.0f}, .max = {0.0f, 1.0f}},
    {.min = {0.0f, 0.5f}, .max = {0.0f, 0.5f}},
    {.min = {0.0f, 0.0f}, .max = {0.0f, 0.0f}},
    {.min = {0.0f, 0.0f}, .max = {0.0f, 1.0f}},
    {.min = {0.5f, 1.0f}, .max = {0.5f, 1.0f}},
    {.min = {0.5f, 0.5f}, .max = {0.5f, 0.5f}},
    {.min = {0.5f, 0.0f}, .max = {0.5f, 0.0f}},
    {.min = {0.5f, 0.0f}, .max = {0.5f, 1.0f}},
    {.min = {1.0f, 1.0f}, .max = {1.0f, 1.0f}},
    {.min = {1.0f, 0.5f}, .max = {1.0f, 0.5f}},
    {.min = {1.0f, 0.0f}, .max = {1.0f, 0.0f}},
    {.min = {1.0f, 0.0f}, .max = {1.0f, 1.0f}},
    {.min = {0.0f, 1.0f}, .max = {1.0f, 1.0f}},
    {.min = {0.0f, 0.5f}, .max = {1.0f, 0.5f}},
    {.min = {0.0f, 0.0f}, .max = {1.0f, 0.0f}},
    {.min = {0.0f, 0.0f}, .max = {1.0f, 1.0f}},
}};

// The order must follow PivotType: three rows per column, top to bottom. right_center is 7 and
// gives {1, 0.5}. Moving a row or renumbering the enum would still compile but return wrong
// pivots.
constexpr std::array<engine::Vec2, 9> kPivotPresets{{
    {0.0f, 1.0f},
    {0.0f, 0.5f},
    {0.0f, 0.0f},
    {0.5f, 1.0f},
    {0.5f, 0.5f},
    {0.5f, 0.0f},
    {1.0f, 1.0f},
    {1.0f, 0.5f},
    {1.0f, 0.0f},
}};

// The bound test is unsigned, so negative values fall outside as well.
template <typename Table, typename Enum>
std::optional<typename Table::value_type> Lookup(const Table& table, Enum tp) {
    // -1 becomes 4294967295, which is past the end of either table.
    const auto index = static_cast<std::uint32_t>(static_cast<std::int32_t>(tp));
    // The limit is the table's own: 9 is a valid anchor preset but no pivot preset.
    if (index >= table.size()) {
        return std::nullopt;
    }
    return table[index];
}

} // namespace

std::optional<AnchorPreset> AnchorPresetFor(AnchorsType tp) {
    return Lookup(kAnchorPresets, tp);
}

std::optional<engine::Vec2> PivotPresetFor(PivotType tp) {
    return Lookup(kPivotPresets, tp);
}

} // namespace TOOLS
