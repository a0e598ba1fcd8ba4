#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner, "Bench.Spinner", engine::Component)
protected:
    void Update() override {
        engine::Vec3 euler = transform().localEulerAngles();
        // Scaled by the frame time, so the speed is 90 degrees a second: a step of 1/60 s adds
        // 1.5.
        euler.z += 90.0f * engine::World::Get().deltaTime();
        transform().SetLocalEulerAngles(euler);
    }
};

// One headless frame with 1,000 objects whose components update.
void BM_HeadlessFrameThousandObjects(benchmark::State& state) {
    engine::RegisterType<Spinner>();
    engine::World::Get().Reset();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject::Create("spinner").AddComponent<Spinner>();
    }
    engine::HeadlessBackend backend({720, 1280});
    engine::FrameLoop loop(backend);
    for (auto _ : state) {
        loop.Step();
    }
    engine::World::Get().Reset();
}
BENCHMARK(BM_HeadlessFrameThousandObjects);

} // namespace
