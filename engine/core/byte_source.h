#pragma once
// Bytes in memory read from a position that moves as they are read: the one reader of encoded
// data the decoders are handed (images, sounds, archives held in memory). Every read and seek is
// checked against the end; none reads or moves past it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class ByteSource {
public:
    enum class From { Start, Current, End };

    ByteSource() = default;
    // The bytes must outlive the source.
    explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

    // Copies as many bytes as `out` holds or remain, whichever is fewer, and moves past them:
    // how many it copied.
    std::size_t Read(std::span<std::uint8_t> out);
    // Copies all of `out` and moves past it, or, when fewer bytes remain, copies nothing and stays:
    // false.
    bool ReadExactly(std::span<std::uint8_t> out);
    // Moves to `offset` from the start, the position or the end; a place before the start or past
    // the end is refused (false) and the position stays.
    bool Seek(std::int64_t offset, From from = From::Start);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace engine
