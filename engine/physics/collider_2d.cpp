#include "engine/physics/collider_2d.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Collider2D*>& EnabledList() {
    static std::vector<Collider2D*> list;
    return list;
}

} // namespace

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset);
}

const std::vector<Collider2D*>& Collider2D::Enabled() {
    return EnabledList();
}

void Collider2D::OnEnable() {
    EnabledList().push_back(this);
}

void Collider2D::OnDisable() {
    // Changes the vector behind Enabled(), so a loop over that list must not disable colliders as
    // it goes.
    std::erase(EnabledList(), this);
}

} // namespace engine
