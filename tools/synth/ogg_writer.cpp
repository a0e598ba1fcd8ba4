#include "tools/synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace synth {
namespace {

// The encoder's state, released in reverse order of its making.
class VorbisEncoder {
public:
    VorbisEncoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~VorbisEncoder() {
        if (streamReady_) {
            ogg_stream_clear(&stream_);
        }
        if (blockReady_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool Start(int channels, int sampleRate, float quality) {
        if (vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) != 0) {
            return false;
        }
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        blockReady_ = true;
        // A fixed serial number: the same score always gives the same bytes.
        ogg_stream_init(&stream_, 1);
        streamReady_ = true;
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        // The headers end a page of their own, as players expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(page);
        }
        return true;
    }

    // An empty block of frames ends the stream.
    void Write(const Audio& audio, std::size_t first, std::size_t count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t frame = 0; frame < count; ++frame) {
                for (int channel = 0; channel < audio.channels; ++channel) {
                    const float sample =
                        audio.samples[(first + frame) * static_cast<std::size_t>(audio.channels) +
                                      static_cast<std::size_t>(channel)];
                    buffer[channel][frame] = std::clamp(sample, -1.0f, 1.0f);
                }
            }
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
        Drain(count == 0);
    }

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Drain(bool last) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    Append(page);
                }
            }
        }
        ogg_page page;
        while (last && ogg_stream_flush(&stream_, &page) != 0) {
            Append(page);
        }
    }

    void Append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool blockReady_ = false;
    bool streamReady_ = false;
    std::vector<std::uint8_t> bytes_;
};

// Frames handed to the encoder at a time.
constexpr std::size_t kChunkFrames = 4096;

} // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const Audio& audio, float quality) {
    VorbisEncoder encoder;
    if (audio.channels <= 0 || !encoder.Start(audio.channels, audio.sampleRate, quality)) {
        return {};
    }
    const std::size_t frames = audio.Frames();
    for (std::size_t first = 0; first < frames; first += kChunkFrames) {
        encoder.Write(audio, first, std::min(kChunkFrames, frames - first));
    }
    encoder.Write(audio, frames, 0);
    return encoder.Take();
}

} // namespace synth
