#pragma once
// A closed terminal (SIGHUP) or a request to stop (SIGTERM, SIGINT from Ctrl+C) ends the run as
// closing the window does: the frame loop ends after its frame and the game in play is kept.
//
// A signal handler may do next to nothing safely, so it only writes a byte to a pipe; a thread of
// its own reads the pipe and asks the application to quit, which also wakes a frame loop that waits
// for events. The handlers go back to the default once they have run, so a second signal of a kind
// ends the process at once, as it would have without them. A signal ignored when the game started
// (under nohup) stays ignored. A host without signals (a browser page) installs nothing.

#include <csignal>
#include <iterator>
#include <thread>

namespace app {

class QuitOnSignals {
public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

    int pipe_[2] = {-1, -1};
    std::thread watcher_;
    struct sigaction previous_[std::size(kSignals)] = {};
    bool installed_[std::size(kSignals)] = {};
};

} // namespace app
