#pragma once
// A text file shipped as an asset: its UTF-8 text, also readable as raw bytes.

#include "engine/core/asset.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
    }

private:
    std::string text_;
};

} // namespace engine
