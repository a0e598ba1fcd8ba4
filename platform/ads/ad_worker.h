#pragma once
// The SDK's own thread: runs posted tasks one at a time, in the order they were posted. Every ad
// event and the initialisation report are raised here, never on the caller's thread. On a host
// without worker threads the tasks run on the main thread instead, when it waits for them
// (WaitIdle, which the SDK's hook into the frame calls once a frame), never inside the call that
// posted them.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::ads::detail {

class AdWorker {
public:
    enum class Mode {
        OwnThread,
        // The tasks run on the thread that calls WaitIdle.
        CallersThread,
    };
    // The host's way: a thread of its own where the host has worker threads.
    AdWorker();
    explicit AdWorker(Mode mode);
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

    // True in a task: on the worker's thread, or on the main thread while it runs the tasks itself.
    bool IsWorkerThread() const;

private:
    // Shared with the thread, so that the thread can outlive the worker when stopped from a task.
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::function<void()>> tasks;
        bool busy = false;
        bool stopping = false;
        // Without a thread: the calling thread is running the tasks.
        bool runningHere = false;
    };

    static void Run(const std::shared_ptr<Queue>& queue);
    // Every task posted so far and every task those post, on the calling thread.
    static void RunHere(std::shared_ptr<Queue> queue);
    // A throwing listener must not end the SDK's thread, and with it every later event.
    static void RunGuarded(std::function<void()>& task);

    std::shared_ptr<Queue> queue_;
    std::thread thread_;
    std::thread::id workerId_;
    std::mutex joinMutex_;
};

} // namespace platform::ads::detail
