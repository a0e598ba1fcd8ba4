#include "app/quit_on_signals.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace app {
namespace {

using Handler = void (*)(int);

Handler HandlerOf(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// The handler asks the run to quit and is gone once it has run; a signal ignored from the start,
// as under nohup, stays ignored; and all is as before once the run is over.
TEST(QuitOnSignals, ASignalAsksTheRunToQuitOnceAndAnIgnoredOneStaysIgnored) {
    engine::Application::Reset();
    const Handler hangUpBefore = std::signal(SIGHUP, SIG_IGN);
    {
        const QuitOnSignals quitOnSignals;
        EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!engine::Application::quitRequested() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(engine::Application::quitRequested());
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL) << "a second SIGTERM ends the process at once";
        EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
    }
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, hangUpBefore);
    engine::Application::Reset();
}

} // namespace
} // namespace app
