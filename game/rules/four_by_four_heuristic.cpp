#include "game/rules/four_by_four_heuristic.h"

#include "game/rules/four_by_four_heuristic_builder.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Game {

namespace {

constexpr int kSide = 4;
constexpr int kCells = kSide * kSide;

// The build of the process's databases: one caller at a time does a slice of it.
struct SharedBuild {
    std::mutex lock;
    std::optional<FourByFourHeuristicBuilder> builder;
    std::optional<FourByFourHeuristic> built;
    // Raised once `built` is there; it never changes after.
    std::atomic<bool> ready{false};
    std::atomic<std::uint64_t> slices{0};
};

SharedBuild& TheSharedBuild() {
    static SharedBuild shared;
    return shared;
}

using CellMap = int (*)(int);

constexpr int Same(int cell) {
    return cell;
}
constexpr int Mirror(int cell) {
    return cell / kSide * kSide + (kSide - 1 - cell % kSide);
}
constexpr int Flip(int cell) {
    return (kSide - 1 - cell / kSide) * kSide + cell % kSide;
}
constexpr int Reflect(int cell) {
    return cell % kSide * kSide + cell / kSide;
}

// The tile whose home is the image of a tile's home under a symmetry that is its own inverse.
int TileImage(CellMap map, int tile) {
    return map(tile - 1) + 1;
}

// A group: a database read through a symmetry. The mirror of the top band is tiles 1-4, 7 and 8; the
// mirror of the left half is its right half; its flip is the left half of the bottom three rows.
struct Group {
    int database = 0;
    CellMap symmetry = Same;
};

// Partitions, the strongest first (fewest nodes on random deals when used alone).
constexpr std::array<std::array<Group, 3>, FourByFourHeuristic::kPartitions / 2> kPartitionGroups{{
    {{{0, Same}, {1, Same}, {3, Same}}},
    {{{0, Mirror}, {2, Flip}, {4, Same}}},
    {{{1, Same}, {2, Same}, {5, Same}}},
    {{{2, Same}, {2, Mirror}, {6, Same}}},
    {{{2, Flip}, {2, Mirror}, {7, Same}}},
}};

} // namespace

const std::vector<std::vector<int>>& FourByFourHeuristic::DatabaseTiles() {
    // 6-tile ones first: the top row with tiles 5 and 6; the hook of tiles 7, 8, 11, 12, 14 and 15
    // around the empty cell's home; the left half of the top three rows. Then the 3-tile groups that
    // complete the partitions.
    static const std::vector<std::vector<int>> tiles{
        {1, 2, 3, 4, 5, 6}, {7, 8, 11, 12, 14, 15}, {1, 2, 5, 6, 9, 10}, {9, 10, 13}, {11, 12, 15},
        {3, 4, 13},         {13, 14, 15},           {1, 2, 15},
    };
    return tiles;
}

bool FourByFourHeuristic::BuildSharedSlice() {
    SharedBuild& shared = TheSharedBuild();
    const std::lock_guard lock(shared.lock);
    if (shared.built) {
        return true;
    }
    if (!shared.builder) {
        shared.builder.emplace();
    }
    shared.slices.fetch_add(1, std::memory_order_relaxed);
    if (!shared.builder->Step()) {
        return false;
    }
    shared.built.emplace(shared.builder->Take());
    shared.builder.reset();
    shared.ready.store(true, std::memory_order_release);
    return true;
}

const FourByFourHeuristic* FourByFourHeuristic::Shared(const std::function<bool()>& leave) {
    while (!Ready()) {
        if (leave()) {
            return nullptr;
        }
        BuildSharedSlice();
    }
    return &*TheSharedBuild().built;
}

const FourByFourHeuristic& FourByFourHeuristic::Shared() {
    return *Shared([] { return false; });
}

bool FourByFourHeuristic::Ready() {
    return TheSharedBuild().ready.load(std::memory_order_acquire);
}

std::uint64_t FourByFourHeuristic::SharedSlicesDone() {
    return TheSharedBuild().slices.load(std::memory_order_relaxed);
}

FourByFourHeuristic::FourByFourHeuristic(std::vector<PatternDatabase> databases)
    : databases_(std::move(databases)) {
    MakeLookups();
}

FourByFourHeuristic::FourByFourHeuristic(FourByFourHeuristic&& other) noexcept
    : databases_(std::move(other.databases_)) {
    // The lookups point into the databases, whose storage moved along with the vector.
    lookups_ = std::move(other.lookups_);
    lookupsByTile_ = other.lookupsByTile_;
}

void FourByFourHeuristic::MakeLookups() {
    // Partition p is sum 2p, its reflection sum 2p + 1. A group shared by two partitions is one
    // lookup counted in both sums.
    for (std::size_t p = 0; p < kPartitionGroups.size(); ++p) {
        for (const bool reflected : {false, true}) {
            const auto partition = static_cast<std::uint8_t>(2 * p + (reflected ? 1 : 0));
            for (const Group& group : kPartitionGroups[p]) {
                const PatternDatabase& database = databases_[static_cast<std::size_t>(group.database)];
                Lookup lookup;
                lookup.database = &database;
                lookup.count = static_cast<int>(database.Tiles().size());
                for (std::size_t i = 0; i < database.Tiles().size(); ++i) {
                    const int tile = TileImage(group.symmetry, database.Tiles()[i]);
                    lookup.tiles[i] = static_cast<std::uint8_t>(reflected ? TileImage(Reflect, tile) : tile);
                }
                for (int cell = 0; cell < kCells; ++cell) {
                    lookup.cellMap[static_cast<std::size_t>(cell)] =
                        static_cast<std::uint8_t>(group.symmetry(reflected ? Reflect(cell) : cell));
                }
                for (int cell = 0; cell < kCells; ++cell) {
                    lookup.cellOf[lookup.cellMap[static_cast<std::size_t>(cell)]] =
                        static_cast<std::uint8_t>(cell);
                }
                lookup.slotOf.fill(Lookup::kNotInGroup);
                for (int i = 0; i < lookup.count; ++i) {
                    lookup.slotOf[lookup.tiles[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
                }
                std::uint32_t weight = 1;
                for (int i = lookup.count - 1; i >= 0; --i) {
                    lookup.weights[static_cast<std::size_t>(i)] = weight;
                    weight *= static_cast<std::uint32_t>(kCells - i);
                }
                const auto same = std::find_if(lookups_.begin(), lookups_.end(), [&](const Lookup& other) {
                    return other.database == lookup.database && other.tiles == lookup.tiles &&
                           other.cellMap == lookup.cellMap;
                });
                Lookup& target = same == lookups_.end() ? lookups_.emplace_back(lookup) : *same;
                if (target.partitionCount == kMostPartitionsOfLookup) {
                    throw std::logic_error("a group is shared by more than two partitions");
                }
                target.partitions[static_cast<std::size_t>(target.partitionCount++)] = partition;
            }
        }
    }
    for (std::size_t l = 0; l < lookups_.size(); ++l) {
        const Lookup& lookup = lookups_[l];
        for (int i = 0; i < lookup.count; ++i) {
            LookupsOfTile& ofTile = lookupsByTile_[lookup.tiles[static_cast<std::size_t>(i)]];
            if (ofTile.count == kMostLookupsOfTile) {
                throw std::logic_error("a tile is in more lookups than the search keeps");
            }
            ofTile.slots[static_cast<std::size_t>(ofTile.count)] = static_cast<std::uint8_t>(i);
            ofTile.lookups[static_cast<std::size_t>(ofTile.count++)] = static_cast<std::uint8_t>(l);
        }
    }
}

int FourByFourHeuristic::Estimate(const FourByFourWhere& where) const {
    std::array<int, kPartitions> excess{};
    for (const Lookup& lookup : lookups_) {
        const int value = lookup.database->Excess(lookup.Index(where));
        for (int i = 0; i < lookup.partitionCount; ++i) {
            excess[lookup.partitions[static_cast<std::size_t>(i)]] += value;
        }
    }
    return Distance(where) + 2 * *std::max_element(excess.begin(), excess.end());
}

int FourByFourHeuristic::Distance(const FourByFourWhere& where) {
    int distance = 0;
    for (int tile = 1; tile < kCells; ++tile) {
        distance += PatternDatabase::Distance(tile, where[static_cast<std::size_t>(tile)]);
    }
    return distance;
}

std::size_t FourByFourHeuristic::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const PatternDatabase& database : databases_) {
        bytes += database.MemoryBytes();
    }
    return bytes;
}

} // namespace Game
