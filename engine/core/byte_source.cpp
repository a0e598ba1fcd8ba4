#include "engine/core/byte_source.h"

#include <algorithm>

namespace engine {

std::size_t ByteSource::Read(std::span<std::uint8_t> out) {
    const std::size_t count = std::min(out.size(), Remaining());
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
    position_ += count;
    return count;
}

bool ByteSource::ReadExactly(std::span<std::uint8_t> out) {
    if (out.size() > Remaining()) {
        return false;
    }
    Read(out);
    return true;
}

bool ByteSource::Seek(std::int64_t offset, From from) {
    const std::size_t base = from == From::Start ? 0 : from == From::Current ? position_ : bytes_.size();
    // The distance in unsigned arithmetic, where negating even the least offset is defined.
    const std::uint64_t distance =
        offset < 0 ? 0 - static_cast<std::uint64_t>(offset) : static_cast<std::uint64_t>(offset);
    if (distance > (offset < 0 ? base : bytes_.size() - base)) {
        return false;
    }
    position_ =
        offset < 0 ? base - static_cast<std::size_t>(distance) : base + static_cast<std::size_t>(distance);
    return true;
}

} // namespace engine
