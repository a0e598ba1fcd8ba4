#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

const TypeInfo& Component::GetType() const {
    return TypeRegistry::Of<Component>();
}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
RectTransform* Component::rectTransform() const {
    return gameObject_->rectTransform();
}

void Component::SetEnabled(bool enabled) {
    World::Get().RequireMainThread("SetEnabled");
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    World::Get().HierarchyChanged();
    if (enabled) {
        World::Get().Activate(*this);
    } else {
        World::Get().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + gameObject_->Name() +
                   "' is inactive or destroyed");
        // Callers can tell from the 0 that nothing was started.
        return 0;
    }
    return World::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(handle);
}
void Component::StopAllRoutines() {
    World::Get().StopRoutines(*this);
}

void Component::Invoke(std::string method, float delay) {
    World::Get().Invoke(*this, std::move(method), delay);
}
void Component::CancelInvoke(std::string_view method) {
    World::Get().CancelInvoke(*this, method);
}
void Component::CancelInvoke() {
    World::Get().CancelInvoke(*this, {});
}
bool Component::IsInvoking(std::string_view method) const {
    return World::Get().IsInvoking(*this, method);
}

bool Component::CallMethod(std::string_view method, std::span<const Value> args) {
    // GetType is virtual, so the search starts at the component's most derived type that overrides
    // it, even when called through a base reference.
    const MethodInfo* info = GetType().FindMethod(method);
    if (info == nullptr) {
        Log::Error("Trying to call method " + GetType().fullName + "." + std::string(method) +
                   ": no such method is registered");
        return false;
    }
    World::Guarded(*this, info->name.c_str(), [&] {
        // Passes at most arity arguments: of three given to a method of arity 1, the first goes
        // through and the others are dropped. If fewer are given, min keeps subspan within the
        // span, and the method receives the shorter list.
        info->call(*this, args.subspan(
                              0, std::min<std::size_t>(args.size(), static_cast<std::size_t>(info->arity))));
    });
    return true;
}

} // namespace engine
