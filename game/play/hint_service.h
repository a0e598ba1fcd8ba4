#pragma once
// Hints for the board: the best next touches from a position (HintSearch), found without holding up
// a frame. On a host with worker threads they are found on a worker thread of the service's own,
// and each answer goes back to the main thread through the manager group's callback updater, the
// framework's one way in from other threads. On a host without, the service runs a few milliseconds
// of the hint's steps in each frame until it is found. Where background work is done at once
// (headless runs, whose timing in frames is exact), the hint is found on the main thread in the
// request and given in the next frame. One hint is sought at a time: a new request, or Cancel,
// drops the one under way, whose answer is then never delivered.
//
// 3 x 3 hints come from the distance tables (built at the first one), 4 x 4 hints from the
// pattern-database search under a time budget, 5 x 5 and 6 x 6 hints from the large-board search,
// which are near optimal and take a tenth of a second or so. The first 4 x 4, 5 x 5 or 6 x 6 hint
// builds the databases, under a second of work; a new request or a cancel does not stop that
// build, which the next hint needs as well, but the service going (the game quitting) leaves it
// within a slice.

#include "framework/core/singleton_group_mb.h"
#include "game/play/hint_search.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Game {

class HintService : public TOOLS::SingletonGroupMB<HintService> {
    ENGINE_COMPONENT(HintService, "Game.HintService", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<HintService>& t);

    // Out of line, where the worker is a complete type.
    HintService();
    ~HintService() override;

    // Work on a hint in each frame, where there are no worker threads: a few slices of about a
    // millisecond, so that a frame never waits long.
    static constexpr std::chrono::milliseconds kWorkPerFrame{6};

    // The answer for a position: none when it cannot be solved.
    using Answer = std::function<void(const Board& position, const std::optional<Solution>& solution)>;

    // Main thread. `answer` runs on the main thread in a later frame, unless another request or a
    // Cancel comes first.
    void Request(const Board& position, Answer answer);
    void Cancel();
    // A request is waiting for its answer.
    bool Pending() const { return pending_.has_value(); }

protected:
    void Awake() override;
    // Gives an answer found at once, a frame after its request; without worker threads, works on
    // the hint under way.
    void Update() override;
    // The worker stops, and is waited for, before the callback updater it posts to goes.
    void OnDestroy() override;

private:
    class Worker;
    struct Waiting {
        std::uint64_t id = 0;
        Answer answer;
    };
    struct Ready {
        std::uint64_t id = 0;
        Board position;
        std::optional<Solution> solution;
    };
    struct InFrames {
        std::uint64_t id = 0;
        HintSearch search;
    };

    void Deliver(std::uint64_t id, const Board& position, const std::optional<Solution>& solution);
    void WorkInThisFrame();

    std::unique_ptr<Worker> worker_;
    std::optional<Waiting> pending_;
    std::optional<Ready> ready_;
    std::optional<InFrames> inFrames_;
    std::uint64_t lastId_ = 0;
};

} // namespace Game
