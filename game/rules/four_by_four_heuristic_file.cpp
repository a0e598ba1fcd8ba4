// The file of the 4 x 4 pattern databases, which the content build writes and the game reads:
//   "SLIDEPDB", version (u32), database count (u32),
//   per database: tile count (u8), the tiles (u8 each), byte count (u64), the excesses,
//   then an FNV-1a hash (u64) of everything before it. Numbers are little-endian.
// Every part is checked on reading, so a short, damaged or older file is refused, never used.

#include "game/rules/four_by_four_heuristic.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Game {

namespace {

constexpr char kMagic[] = "SLIDEPDB";
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::uint32_t kVersion = 1;
// Far above the 8.7 MB the databases take, far below what a damaged size field could ask for.
constexpr std::uintmax_t kLargestFile = 64u << 20;

std::uint64_t Hash(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

void PutNumber(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Reads the file's parts in order; any read past the end marks the reader as failed.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    bool Failed() const { return failed_; }
    bool AtEnd() const { return position_ == end_; }

    std::uint64_t Number(int size) {
        if (!Has(static_cast<std::size_t>(size))) {
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(bytes_[position_++]) << (8 * i);
        }
        return value;
    }

    void Skip(std::uint64_t count) {
        if (Has(count)) {
            position_ += static_cast<std::size_t>(count);
        }
    }

    std::vector<std::uint8_t> Bytes(std::uint64_t count) {
        if (!Has(count)) {
            return {};
        }
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
        position_ += static_cast<std::size_t>(count);
        return {first, first + static_cast<std::ptrdiff_t>(count)};
    }

private:
    bool Has(std::uint64_t count) {
        failed_ = failed_ || count > end_ - position_;
        return !failed_;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace

bool FourByFourHeuristic::Save(const std::string& path, std::string& problem) const {
    std::vector<std::uint8_t> bytes(kMagic, kMagic + kMagicSize);
    PutNumber(bytes, kVersion, 4);
    PutNumber(bytes, databases_.size(), 4);
    for (const PatternDatabase& database : databases_) {
        PutNumber(bytes, database.Tiles().size(), 1);
        for (const int tile : database.Tiles()) {
            PutNumber(bytes, static_cast<std::uint64_t>(tile), 1);
        }
        PutNumber(bytes, database.ExcessBytes().size(), 8);
        bytes.insert(bytes.end(), database.ExcessBytes().begin(), database.ExcessBytes().end());
    }
    PutNumber(bytes, Hash(bytes, bytes.size()), 8);

    // Written beside the target and renamed over it, so that an interrupted build leaves no half file.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            problem = "cannot write " + partial;
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        problem = "cannot rename " + partial + " to " + path + ": " + error.message();
        return false;
    }
    return true;
}

std::optional<FourByFourHeuristic> FourByFourHeuristic::Load(const std::string& path, std::string& problem) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        problem = path + ": " + error.message();
        return std::nullopt;
    }
    if (size > kLargestFile) {
        problem = path + ": too large for pattern databases";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.peek() != std::ifstream::traits_type::eof()) {
        problem = path + ": cannot be read whole";
        return std::nullopt;
    }
    const std::string damaged = path + ": not a pattern database file of this version, or damaged";
    if (bytes.size() < kMagicSize + 8 || !std::equal(kMagic, kMagic + kMagicSize, bytes.begin())) {
        problem = damaged;
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 8;
    Reader trailer(bytes, bytes.size());
    trailer.Skip(body);
    if (trailer.Number(8) != Hash(bytes, body)) {
        problem = damaged;
        return std::nullopt;
    }
    Reader reader(bytes, body);
    reader.Skip(kMagicSize);
    const std::uint64_t version = reader.Number(4);
    const std::uint64_t count = reader.Number(4);
    if (version != kVersion || count != DatabaseTiles().size()) {
        problem = damaged;
        return std::nullopt;
    }
    std::vector<PatternDatabase> databases;
    for (const std::vector<int>& expected : DatabaseTiles()) {
        std::vector<int> tiles(static_cast<std::size_t>(reader.Number(1)));
        for (int& tile : tiles) {
            tile = static_cast<int>(reader.Number(1));
        }
        std::optional<PatternDatabase> database =
            PatternDatabase::FromExcess(tiles, reader.Bytes(reader.Number(8)));
        if (reader.Failed() || tiles != expected || !database) {
            problem = damaged;
            return std::nullopt;
        }
        databases.push_back(std::move(*database));
    }
    if (!reader.AtEnd()) {
        problem = damaged;
        return std::nullopt;
    }
    return FourByFourHeuristic(std::move(databases));
}

FourByFourHeuristic::Shared FourByFourHeuristic::LoadOnce(const std::string& path) {
    struct Loaded {
        explicit Loaded(const std::string& path) : heuristic(Load(path, problem)) {
            if (!heuristic) {
                heuristic.emplace(Build());
            }
        }
        std::string problem;
        std::optional<FourByFourHeuristic> heuristic;
    };
    static const Loaded loaded(path);
    return {*loaded.heuristic, loaded.problem};
}

} // namespace Game
