#include "app/quit_on_signals.h"

#include "engine/backend/host.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace app {
namespace {

constexpr char kSignalled = 's';
constexpr char kStop = 'q';

// The pipe's end the handler writes to; set before any handler is installed.
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void WriteSignalByte(int) {
    const int saved = errno;
    const char byte = kSignalled;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe, &byte, 1);
    errno = saved;
}

} // namespace

QuitOnSignals::QuitOnSignals() {
    if (!engine::host::HasSignals()) {
        return;
    }
    if (::pipe2(pipe_, O_CLOEXEC) != 0) {
        engine::Log::Warning(
            std::string("A closed terminal or a stop request will end the game without keeping "
                        "the game in play: ") +
            std::strerror(errno));
        return;
    }
    g_signalPipe = pipe_[1];
    watcher_ = std::thread([read = pipe_[0]] {
        for (;;) {
            char byte = 0;
            const ssize_t got = ::read(read, &byte, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0 || byte == kStop) {
                return;
            }
            engine::Application::Quit();
        }
    });
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = WriteSignalByte;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
        installed_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
    }
}

QuitOnSignals::~QuitOnSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (installed_[i]) {
            ::sigaction(kSignals[i], &previous_[i], nullptr);
        }
    }
    if (!watcher_.joinable()) {
        return;
    }
    const char stop = kStop;
    while (::write(pipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
    g_signalPipe = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

} // namespace app
