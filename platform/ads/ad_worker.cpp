#include "platform/ads/ad_worker.h"

#include "engine/backend/host.h"
#include "engine/core/log.h"

#include <exception>
#include <string>

namespace platform::ads::detail {

AdWorker::AdWorker() : AdWorker(engine::host::HasWorkerThreads() ? Mode::OwnThread : Mode::CallersThread) {
}

AdWorker::AdWorker(Mode mode) : queue_(std::make_shared<Queue>()) {
    if (mode == Mode::OwnThread) {
        thread_ = std::thread([queue = queue_] { Run(queue); });
        workerId_ = thread_.get_id();
    }
}

bool AdWorker::IsWorkerThread() const {
    if (workerId_ == std::thread::id()) {
        std::lock_guard lock(queue_->mutex);
        return queue_->runningHere;
    }
    return std::this_thread::get_id() == workerId_;
}

AdWorker::~AdWorker() {
    Stop();
    if (IsWorkerThread()) {
        std::lock_guard lock(joinMutex_);
        // Stop does not join on the worker's own thread, and destroying a std::thread that is
        // still joinable would terminate the program.
        if (thread_.joinable()) {
            thread_.detach();
        }
    }
}

void AdWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->stopping) {
            return;
        }
        queue_->tasks.push_back(std::move(task));
    }
    queue_->changed.notify_all();
}

void AdWorker::WaitIdle() {
    if (IsWorkerThread()) {
        engine::Log::Error("Test ad network: Flush was called from the SDK's own thread and cannot wait.");
        return;
    }
    if (workerId_ == std::thread::id()) {
        RunHere(queue_);
        return;
    }
    std::unique_lock lock(queue_->mutex);
    queue_->changed.wait(lock, [&] { return queue_->stopping || (queue_->tasks.empty() && !queue_->busy); });
}

void AdWorker::Stop() {
    // Declared ahead of the locks, so the dropped tasks and their captures are destroyed after
    // both are released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        dropped.swap(queue_->tasks);
    }
    queue_->changed.notify_all();
    // A task cannot join its own thread; the thread ends once that task returns.
    if (IsWorkerThread()) {
        return;
    }
    // When two threads call Stop, the second waits for the first join and then finds nothing left
    // to join.
    std::lock_guard lock(joinMutex_);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AdWorker::Run(const std::shared_ptr<Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    while (true) {
        queue->changed.wait(lock, [&] { return queue->stopping || !queue->tasks.empty(); });
        if (queue->stopping) {
            return;
        }
        std::function<void()> task = std::move(queue->tasks.front());
        queue->tasks.pop_front();
        queue->busy = true;
        lock.unlock();
        RunGuarded(task);
        lock.lock();
        queue->busy = false;
        queue->changed.notify_all();
    }
}

// The queue is held by a pointer of its own: a task may destroy the worker.
void AdWorker::RunHere(std::shared_ptr<Queue> queue) {
    std::unique_lock lock(queue->mutex);
    while (!queue->stopping && !queue->tasks.empty()) {
        std::function<void()> task = std::move(queue->tasks.front());
        queue->tasks.pop_front();
        queue->runningHere = true;
        lock.unlock();
        RunGuarded(task);
        lock.lock();
        queue->runningHere = false;
    }
}

void AdWorker::RunGuarded(std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Test ad network: an event listener threw: ") + error.what());
    } catch (...) {
        engine::Log::Error("Test ad network: an event listener threw.");
    }
    task = nullptr;
}

} // namespace platform::ads::detail
