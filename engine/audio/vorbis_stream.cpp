#include "engine/audio/vorbis_stream.h"

#include "engine/audio/audio_clip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kSixteenBit = 2;
constexpr int kSigned = 1;

// Whole items only, as the decoder's read asks.
std::size_t ReadSource(void* into, std::size_t size, std::size_t count, void* data) {
    auto& source = *static_cast<ByteSource*>(data);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, source.Remaining() / size);
    return source.Read(std::span(static_cast<std::uint8_t*>(into), items * size)) / size;
}

int SeekSource(void* data, ogg_int64_t offset, int whence) {
    const ByteSource::From from = whence == SEEK_CUR   ? ByteSource::From::Current
                                  : whence == SEEK_END ? ByteSource::From::End
                                                       : ByteSource::From::Start;
    return static_cast<ByteSource*>(data)->Seek(offset, from) ? 0 : -1;
}

long TellSource(void* data) {
    return static_cast<long>(static_cast<ByteSource*>(data)->Position());
}

std::string DescribeError(int code) {
    switch (code) {
    case OV_ENOTVORBIS:
        return "the Ogg stream holds no Vorbis audio";
    case OV_EBADHEADER:
        return "the Vorbis headers are damaged";
    case OV_EVERSION:
        return "the Vorbis version is not supported";
    case OV_EREAD:
        return "the bytes cannot be read";
    default:
        return "the bytes are no Ogg Vorbis (error " + std::to_string(code) + ")";
    }
}

} // namespace

VorbisStream::VorbisStream() : file_(std::make_unique<OggVorbis_File>()) {
}

Result<std::unique_ptr<VorbisStream>> VorbisStream::Open(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->source_ = ByteSource(bytes);
    const ov_callbacks callbacks{
        .read_func = ReadSource, .seek_func = SeekSource, .close_func = nullptr, .tell_func = TellSource};
    if (const int result = ov_open_callbacks(&stream->source_, stream->file_.get(), nullptr, 0, callbacks);
        result != 0) {
        return Fail(DescribeError(result));
    }
    stream->opened_ = true;
    const vorbis_info* info = ov_info(stream->file_.get(), -1);
    const PcmFormat format{
        .sampleFormat = AUDIO_S16SYS, .channels = info->channels, .rate = static_cast<int>(info->rate)};
    if (!format.IsMixFormat()) {
        Result<std::unique_ptr<PcmConverter>> converter = PcmConverter::Create(format);
        if (!converter) {
            return Fail(converter.Error());
        }
        stream->converter_ = *std::move(converter);
    }
    return stream;
}

VorbisStream::~VorbisStream() {
    if (opened_) {
        ov_clear(file_.get());
    }
}

double VorbisStream::LengthSeconds() const {
    const double length = ov_time_total(file_.get(), -1);
    return length > 0 ? length : 0;
}

std::size_t VorbisStream::Read(std::span<std::int16_t> out) {
    if (converter_ != nullptr) {
        return ReadConverted(out);
    }
    const std::size_t wanted = out.size() / kMixChannels;
    std::size_t frames = 0;
    int section = 0;
    while (frames < wanted) {
        const auto bytes = static_cast<int>((wanted - frames) * kMixChannels * sizeof(std::int16_t));
        const long got = ov_read(file_.get(), reinterpret_cast<char*>(out.data() + frames * kMixChannels),
                                 bytes, kBigEndian, kSixteenBit, kSigned, &section);
        if (got == OV_HOLE) {
            continue; // a gap in the data: decoding goes on after it
        }
        if (got <= 0) {
            break;
        }
        frames += static_cast<std::size_t>(got) / (kMixChannels * sizeof(std::int16_t));
    }
    return frames;
}

std::size_t VorbisStream::ReadConverted(std::span<std::int16_t> out) {
    const std::size_t wanted = out.size() / kMixChannels;
    std::size_t frames = converter_->Get(out);
    std::array<std::uint8_t, 4096> piece{};
    int section = 0;
    while (frames < wanted && !decoded_) {
        const long got = ov_read(file_.get(), reinterpret_cast<char*>(piece.data()),
                                 static_cast<int>(piece.size()), kBigEndian, kSixteenBit, kSigned, &section);
        if (got == OV_HOLE) {
            continue;
        }
        if (got <= 0 || !converter_->Put(std::span(piece).first(static_cast<std::size_t>(got)))) {
            converter_->Flush();
            decoded_ = true;
        }
        frames += converter_->Get(out.subspan(frames * kMixChannels));
    }
    return frames;
}

bool VorbisStream::Rewind() {
    decoded_ = false;
    if (converter_ != nullptr) {
        converter_->Clear();
    }
    return ov_pcm_seek(file_.get(), 0) == 0;
}

} // namespace engine
