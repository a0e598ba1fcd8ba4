/*
 * Numbers objects from 1 upward and marks them dead on destruction, so handles that outlive them
 * test false.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
std::atomic<ObjectId> g_nextId{1};
}

Object::Object() : id_(g_nextId.fetch_add(1)), liveness_(std::make_shared<Liveness>()) {
}

Object::~Object() {
    MarkDead();
}

} // namespace engine
