#include "game/play/hint_service.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "framework/core/callback_updater.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Game {

namespace {

// The hint for a position: fewest touches, the game's moves, where they are known (3 x 3); else
// fewest single-tile moves (4 x 4) or near that many (5 x 5, 6 x 6) within the time budget; else the
// placement solver's. The first hint of the run on a board larger than 3 x 3 builds the pattern
// databases here. A new request or a cancel does not stop that build, which the next hint needs as
// well; `leaving` (the service going, the game quitting) does, within a slice of it, and the hint
// is then cancelled.
std::optional<Solution> FindHint(const Board& position, const std::atomic<bool>* cancelled,
                                 const std::function<bool()>& leaving) {
    SolveRequest request;
    request.fewest = position.Rank() == 3 ? Fewest::Touches : Fewest::Moves;
    if (position.Rank() >= 4) {
        request.patterns = FourByFourHeuristic::Shared(leaving);
        if (request.patterns == nullptr) {
            Solution abandoned;
            abandoned.stopped = SearchOutcome::Cancelled;
            return abandoned;
        }
    }
    request.limits.cancelled = cancelled;
    request.limits.deadline = std::chrono::steady_clock::now() + HintService::kSearchBudget;
    return FindSolution(position, request);
}

} // namespace

// The worker thread and its one waiting job. Two locks: `jobLock_` for the job, taken by the main
// thread's requests; `outboxLock_` for the updater, held while an answer is posted. The main thread
// never takes `outboxLock_` while the updater runs its callbacks (where a request may be made), so
// the two threads cannot wait for each other.
class HintService::Worker {
public:
    Worker(HintService& service, TOOLS::CallbackUpdater& updater)
        : service_(service), updater_(&updater), thread_([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard outbox(outboxLock_);
            updater_ = nullptr;
        }
        {
            std::lock_guard lock(jobLock_);
            stopping_ = true;
            job_.reset();
            cancelled_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // Replaces the waiting job, and stops the one under way. The flag is raised under the job's lock,
    // so that it can only stop a job taken before this one.
    void Post(std::uint64_t id, const Board& position) {
        {
            std::lock_guard lock(jobLock_);
            job_ = Job{id, position};
            cancelled_ = true;
        }
        wake_.notify_one();
    }

    void Drop() {
        std::lock_guard lock(jobLock_);
        job_.reset();
        cancelled_ = true;
    }

private:
    struct Job {
        std::uint64_t id;
        Board position;
    };

    void Run() {
        while (true) {
            std::optional<Job> job;
            {
                std::unique_lock lock(jobLock_);
                wake_.wait(lock, [this] { return stopping_ || job_.has_value(); });
                if (stopping_) {
                    return;
                }
                job.swap(job_);
                cancelled_ = false;
            }
            std::optional<Solution> found =
                FindHint(job->position, &cancelled_, [this] { return stopping_.load(); });
            if (found && found->stopped == SearchOutcome::Cancelled) {
                continue;
            }
            std::lock_guard outbox(outboxLock_);
            if (updater_ != nullptr) {
                updater_->AddCallback([&service = service_, id = job->id, position = job->position,
                                       found = std::move(found)] { service.Deliver(id, position, found); });
            }
        }
    }

    HintService& service_;
    std::mutex outboxLock_;
    TOOLS::CallbackUpdater* updater_;
    std::mutex jobLock_;
    std::condition_variable wake_;
    std::optional<Job> job_;
    // Raised under `jobLock_`; read without it by a build under way.
    std::atomic<bool> stopping_{false};
    std::atomic<bool> cancelled_{false};
    // Last: the thread starts once everything it uses exists.
    std::thread thread_;
};

HintService::HintService() = default;
HintService::~HintService() = default;

void HintService::Reflect(engine::TypeBuilder<HintService>&) {
}

void HintService::Awake() {
    if (gameObject().GetComponent<TOOLS::CallbackUpdater>() == nullptr) {
        gameObject().AddComponent<TOOLS::CallbackUpdater>();
    }
}

void HintService::OnDestroy() {
    pending_.reset();
    worker_.reset();
}

void HintService::Request(const Board& position, Answer answer) {
    pending_ = Waiting{++lastId_, std::move(answer)};
    if (engine::Application::synchronousLoads()) {
        // A quit asked for meanwhile (a signal, from a thread of its own) ends the run after this
        // frame: the hint would never be shown.
        std::optional<Solution> found =
            FindHint(position, nullptr, [] { return engine::Application::quitRequested(); });
        if (!found || found->stopped != SearchOutcome::Cancelled) {
            ready_ = Ready{lastId_, position, std::move(found)};
        }
        return;
    }
    if (!worker_) {
        worker_ = std::make_unique<Worker>(*this, *gameObject().GetComponent<TOOLS::CallbackUpdater>());
    }
    worker_->Post(lastId_, position);
}

void HintService::Cancel() {
    pending_.reset();
    ready_.reset();
    if (worker_) {
        worker_->Drop();
    }
}

void HintService::Update() {
    if (std::optional<Ready> ready = std::exchange(ready_, std::nullopt)) {
        Deliver(ready->id, ready->position, ready->solution);
    }
}

void HintService::Deliver(std::uint64_t id, const Board& position, const std::optional<Solution>& solution) {
    if (!pending_ || pending_->id != id) {
        return;
    }
    const Answer answer = std::move(pending_->answer);
    pending_.reset();
    answer(position, solution);
}

} // namespace Game
