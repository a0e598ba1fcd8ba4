#include "engine/core/serial.h"

#include <cstdlib>

namespace engine {
namespace {

// Turns two hex digits into 0..1: "80" is 128, giving about 0.502. The caller has already checked
// the digits.
float Channel(const std::string& hex, std::size_t at) {
    return static_cast<float>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

} // namespace

void Serial<Vec2>::Read(const Json& json, Vec2& out, ReadContext&) {
    out = {ReadJsonNumber<float>(json.at(0)), ReadJsonNumber<float>(json.at(1))};
}
Json Serial<Vec2>::Write(const Vec2& value, WriteContext&) {
    return Json::array({value.x, value.y});
}

void Serial<Vec3>::Read(const Json& json, Vec3& out, ReadContext&) {
    out = {ReadJsonNumber<float>(json.at(0)), ReadJsonNumber<float>(json.at(1)),
           json.size() > 2 ? ReadJsonNumber<float>(json.at(2)) : 0.0f};
}
Json Serial<Vec3>::Write(const Vec3& value, WriteContext&) {
    return Json::array({value.x, value.y, value.z});
}

void Serial<Color>::Read(const Json& json, Color& out, ReadContext&) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text.size() != 7 && text.size() != 9) {
            throw std::invalid_argument("colour text must be #RRGGBB or #RRGGBBAA");
        }
        if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            throw std::invalid_argument("colour text must be #RRGGBB or #RRGGBBAA");
        }
        out = {Channel(text, 1), Channel(text, 3), Channel(text, 5),
               text.size() == 9 ? Channel(text, 7) : 1.0f};
        return;
    }
    out = {ReadJsonNumber<float>(json.at(0)), ReadJsonNumber<float>(json.at(1)),
           ReadJsonNumber<float>(json.at(2)), json.size() > 3 ? ReadJsonNumber<float>(json.at(3)) : 1.0f};
}
Json Serial<Color>::Write(const Color& value, WriteContext&) {
    return Json::array({value.r, value.g, value.b, value.a});
}

void Serial<Rect>::Read(const Json& json, Rect& out, ReadContext&) {
    out = {ReadJsonNumber<float>(json.at(0)), ReadJsonNumber<float>(json.at(1)),
           ReadJsonNumber<float>(json.at(2)), ReadJsonNumber<float>(json.at(3))};
}
Json Serial<Rect>::Write(const Rect& value, WriteContext&) {
    return Json::array({value.x, value.y, value.width, value.height});
}

} // namespace engine
