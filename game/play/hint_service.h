#pragma once
// Hints for the board: the best next touches from a position, found by the solver on a worker
// thread of the service's own, so that no frame waits for it. Each answer goes back to the main
// thread through the manager group's callback updater, the framework's one way in from other
// threads. One hint is sought at a time: a new request, or Cancel, drops the one under way, whose
// answer is then never delivered. Where background work is done at once (headless runs, whose
// timing in frames is exact), the hint is found on the main thread and given in the next frame.
//
// 3 x 3 hints come from the distance tables (built at the first one), 4 x 4 hints from the
// pattern-database search under a time budget (the worker builds the databases at the first 4 x 4,
// 5 x 5 or 6 x 6 hint, under a second, and leaves that build within a millisecond when the service
// goes), 5 x 5 and 6 x 6 hints from the large-board search, which are near optimal and take a
// tenth of a second or so.

#include "framework/core/singleton_group_mb.h"
#include "game/rules/solution.h"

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

    // Longest a 4 x 4 or large-board search may take; then the placement solver answers, far from
    // optimal.
    static constexpr std::chrono::seconds kSearchBudget{5};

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
    // Gives an answer found at once, a frame after its request.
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

    void Deliver(std::uint64_t id, const Board& position, const std::optional<Solution>& solution);

    std::unique_ptr<Worker> worker_;
    std::optional<Waiting> pending_;
    std::optional<Ready> ready_;
    std::uint64_t lastId_ = 0;
};

} // namespace Game
