#include "engine/scene2d/interpolated_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/system.h"
#include "engine/core/world.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

class MotionSystem : public System {
public:
    void BeforeFixedStep() override {
        for (InterpolatedMotion* motion : motions) {
            motion->RememberBeforeStep();
        }
    }
    void AfterFixedStep() override {
        for (InterpolatedMotion* motion : motions) {
            motion->RememberAfterStep();
        }
    }
    // Before the render system's Render: it is installed first.
    void Render() override {
        const float fraction = World::Get().fixedStepFraction();
        for (InterpolatedMotion* motion : motions) {
            motion->MoveForDrawing(fraction);
        }
    }
    void AfterRender() override {
        for (InterpolatedMotion* motion : motions) {
            motion->MoveBack();
        }
    }

    std::vector<InterpolatedMotion*> motions;
};

MotionSystem& Instance() {
    static MotionSystem system;
    return system;
}

} // namespace

void InterpolatedMotion::Reflect(TypeBuilder<InterpolatedMotion>&) {
}

void InterpolatedMotion::Install() {
    World::Get().AddSystem(&Instance());
}

void InterpolatedMotion::OnEnable() {
    stepped_ = false;
    Instance().motions.push_back(this);
}

void InterpolatedMotion::OnDisable() {
    std::erase(Instance().motions, this);
}

void InterpolatedMotion::RememberBeforeStep() {
    beforeStep_ = transform().localPosition();
}

void InterpolatedMotion::RememberAfterStep() {
    afterStep_ = transform().localPosition();
    stepped_ = true;
}

Vec3 InterpolatedMotion::DrawnLocalPosition(float fraction) const {
    const Vec3 now = transform().localPosition();
    // Moved since the last step, or never stepped: drawn where it is.
    if (!stepped_ || !(now == afterStep_)) {
        return now;
    }
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return beforeStep_ + (afterStep_ - beforeStep_) * t;
}

void InterpolatedMotion::MoveForDrawing(float fraction) {
    held_ = transform().localPosition();
    const Vec3 drawn = DrawnLocalPosition(fraction);
    moved_ = !(drawn == held_);
    if (moved_) {
        transform().SetLocalPosition(drawn);
    }
}

void InterpolatedMotion::MoveBack() {
    if (moved_) {
        transform().SetLocalPosition(held_);
        moved_ = false;
    }
}

} // namespace engine
