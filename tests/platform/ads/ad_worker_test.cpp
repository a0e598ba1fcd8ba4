#include "platform/ads/ad_worker.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads::detail {
namespace {

// A host without worker threads runs the SDK's tasks on the main thread, once a frame: never inside
// the call that posted them, in order, and with the same guard as on the SDK's own thread.
TEST(AdWorker, OnTheCallersThreadTasksRunWhenWaitedFor) {
    AdWorker worker(AdWorker::Mode::CallersThread);
    std::vector<std::string> ran;
    std::vector<bool> inTask;
    worker.Post([&] {
        ran.push_back("first");
        inTask.push_back(worker.IsWorkerThread());
        worker.Post([&] { ran.push_back("posted by the first"); });
    });
    worker.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "posting runs nothing";
    EXPECT_FALSE(worker.IsWorkerThread());
    worker.WaitIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by the first"}));
    EXPECT_EQ(inTask, std::vector<bool>{true});
    EXPECT_FALSE(worker.IsWorkerThread());
}

TEST(AdWorker, OnTheCallersThreadAThrowingTaskIsLoggedAndTheNextRuns) {
    AdWorker worker(AdWorker::Mode::CallersThread);
    bool next = false;
    worker.Post([] { throw std::runtime_error("listener failed"); });
    worker.Post([&] { next = true; });
    engine::LogCapture log;
    worker.WaitIdle();
    EXPECT_TRUE(next);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listener failed"), std::string::npos);
}

TEST(AdWorker, OnTheCallersThreadATaskMayStopOrDestroyTheWorker) {
    auto worker = std::make_unique<AdWorker>(AdWorker::Mode::CallersThread);
    bool dropped = true;
    worker->Post([&] { worker.reset(); });
    worker->Post([&] { dropped = false; });
    worker->WaitIdle();
    EXPECT_EQ(worker, nullptr);
    EXPECT_TRUE(dropped) << "the tasks after a stop are dropped";
}

TEST(AdWorker, OnItsOwnThreadTasksRunThere) {
    AdWorker worker(AdWorker::Mode::OwnThread);
    std::thread::id ranOn;
    worker.Post([&] { ranOn = std::this_thread::get_id(); });
    worker.WaitIdle();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

} // namespace
} // namespace platform::ads::detail
