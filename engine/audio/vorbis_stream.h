#pragma once
// Decodes Ogg Vorbis bytes held in memory into the mix format, piece by piece: music plays from
// its compressed bytes, and short clips are read to their end once.

#include "engine/audio/pcm_converter.h"

#include "engine/core/byte_source.h"
#include "engine/core/result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace engine {

class VorbisStream {
public:
    // Reads `bytes` in place: they must outlive the stream. Fails for bytes that are no Ogg Vorbis.
    static Result<std::unique_ptr<VorbisStream>> Open(std::span<const std::uint8_t> bytes);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    double LengthSeconds() const;
    // Fills `out` (interleaved, mix format) from where the last read ended; returns the frames
    // written, fewer than asked for only at the end of the clip (or of what can be decoded).
    std::size_t Read(std::span<std::int16_t> out);
    // Back to the first sample: the next pass is decoded exactly as the first.
    bool Rewind();

private:
    VorbisStream();
    std::size_t ReadConverted(std::span<std::int16_t> out);

    // Where the decoder reads.
    ByteSource source_;
    std::unique_ptr<OggVorbis_File> file_;
    bool opened_ = false;
    // Set when the clip is not in the mix format already.
    std::unique_ptr<PcmConverter> converter_;
    bool decoded_ = false;
};

} // namespace engine
