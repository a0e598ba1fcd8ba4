#pragma once
// Base of every loadable asset (templates, clips, textures, sprites, text). Assets are shared:
// whoever uses one keeps a std::shared_ptr to it.

#include <string>

namespace engine {

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

} // namespace engine
