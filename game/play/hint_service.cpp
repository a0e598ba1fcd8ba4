#include "game/play/hint_service.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/core/callback_updater.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Game {

namespace {

using Clock = std::chrono::steady_clock;

// The hint's steps until it is found; none when `leaving` says so before a step.
std::optional<HintSearch> FindHint(const Board& position, const std::atomic<bool>* cancelled,
                                   const std::function<bool()>& leaving) {
    std::optional<HintSearch> search(std::in_place, position, cancelled);
    while (!leaving()) {
        if (search->Step()) {
            return search;
        }
    }
    return std::nullopt;
}

// A search that was cancelled gives no answer.
bool Cancelled(const std::optional<Solution>& solution) {
    return solution && solution->stopped == SearchOutcome::Cancelled;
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
            const std::optional<HintSearch> found =
                FindHint(job->position, &cancelled_, [this] { return stopping_.load(); });
            if (!found || Cancelled(found->Result())) {
                continue;
            }
            std::lock_guard outbox(outboxLock_);
            if (updater_ != nullptr) {
                updater_->AddCallback(
                    [&service = service_, id = job->id, position = job->position,
                     solution = found->Result()] { service.Deliver(id, position, solution); });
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
    inFrames_.reset();
    worker_.reset();
}

void HintService::Request(const Board& position, Answer answer) {
    pending_ = Waiting{++lastId_, std::move(answer)};
    ready_.reset();
    if (!engine::Application::workerThreads()) {
        inFrames_.emplace(InFrames{lastId_, HintSearch(position)});
        return;
    }
    if (engine::Application::synchronousLoads()) {
        // A quit asked for meanwhile (a signal, from a thread of its own) ends the run after this
        // frame: the hint would never be shown.
        const std::optional<HintSearch> found =
            FindHint(position, nullptr, [] { return engine::Application::quitRequested(); });
        if (found) {
            ready_ = Ready{lastId_, position, found->Result()};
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
    // Left to WorkInThisFrame, which keeps a build of the databases going.
    if (worker_) {
        worker_->Drop();
    }
}

void HintService::Update() {
    if (std::optional<Ready> ready = std::exchange(ready_, std::nullopt)) {
        Deliver(ready->id, ready->position, ready->solution);
    }
    if (inFrames_) {
        WorkInThisFrame();
    }
}

void HintService::WorkInThisFrame() {
    // A hint no longer wanted stops, unless it is still building the databases, which the next
    // hint needs as well.
    const bool wanted = pending_ && pending_->id == inFrames_->id;
    if (!wanted && !inFrames_->search.Preparing()) {
        inFrames_.reset();
        return;
    }
    const Clock::time_point end = Clock::now() + kWorkPerFrame;
    bool found = false;
    while (!(found = inFrames_->search.Step()) && Clock::now() < end) {
    }
    if (!found) {
        engine::World::Get().RequestFrameIn(0.0);
        return;
    }
    const InFrames done = std::move(*inFrames_);
    inFrames_.reset();
    Deliver(done.id, done.search.Position(), done.search.Result());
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
