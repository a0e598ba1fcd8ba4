#pragma once
// The SDK's own thread: runs posted tasks one at a time, in the order they were posted. Every ad
// event and the initialisation report are raised here, never on the caller's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::ads::detail {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Dropped once the worker has stopped.
    void Post(std::function<void()> task);

    // Waits until every task posted so far, and every task those posted, has run. Must not be called
    // from the worker itself (it would wait for its own task); that is logged and returns at once.
    void WaitIdle();

    // Lets the running task finish, drops the rest and joins the thread. Called from a task on the
    // worker itself, it only stops; the thread ends after that task (and is detached if the worker
    // is destroyed from that task).
    void Stop();

    bool IsWorkerThread() const { return std::this_thread::get_id() == workerId_; }

private:
    // Shared with the thread, so that the thread can outlive the worker when stopped from a task.
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::function<void()>> tasks;
        bool busy = false;
        bool stopping = false;
    };

    static void Run(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;
    std::thread thread_;
    std::thread::id workerId_;
    std::mutex joinMutex_;
};

} // namespace platform::ads::detail
