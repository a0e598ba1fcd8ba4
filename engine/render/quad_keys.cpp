#include "engine/render/quad_keys.h"

#include "engine/render/sdl_rects.h"
#include "engine/render/texture.h"

#include <cstring>

namespace engine {
namespace {

template <typename T> void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

} // namespace

QuadPlacement PlaceQuad(const Texture& texture, const SpriteDraw& draw, PixelSize output) {
    const SDL_Rect dst = ToSdlRect(draw.dest);
    return {SourceRect(texture, draw.source), dst, VisiblePart(dst, output)};
}

std::string QuadKey(const Texture& texture, const QuadPlacement& at, Rgba tint) {
    std::string key = "quad";
    AppendBytes(key, texture.Id());
    AppendBytes(key, at.src);
    AppendBytes(key, at.dst.w);
    AppendBytes(key, at.dst.h);
    // Where the shown part lies in the quad: (0, 0) and the whole quad when it is all on screen.
    AppendBytes(key, at.visible.x - at.dst.x);
    AppendBytes(key, at.visible.y - at.dst.y);
    AppendBytes(key, at.visible.w);
    AppendBytes(key, at.visible.h);
    AppendBytes(key, tint);
    return key;
}

std::string NineSliceKey(const DrawCommand& command) {
    const Texture& texture = *command.texture;
    const PixelRect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    const SDL_Rect dst = ToSdlRect(command.draw.dest);
    std::string key = "nine";
    AppendBytes(key, texture.Id());
    AppendBytes(key, command.draw.source.IsEmpty() ? whole : command.draw.source);
    AppendBytes(key, command.borders);
    AppendBytes(key, dst.w);
    AppendBytes(key, dst.h);
    AppendBytes(key, command.borderScale);
    AppendBytes(key, command.draw.tint);
    return key;
}

} // namespace engine
