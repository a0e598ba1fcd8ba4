/*
 * Sends each log line either to the innermost capture or to stderr. Captures form a stack linked
 * through outer_, with g_capture as its top; one mutex guards that pointer and the recorded lines,
 * while the error count and the verbose flag are atomics.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
    // Created on first use, so logging also works while other static objects are being
    // constructed.
    static std::mutex mutex;
    return mutex;
}

LogCapture* g_capture = nullptr;
std::atomic<std::size_t> g_errorCount{0};
std::atomic<bool> g_verbose{false};

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) {
        // Counted before the capture check, so captured errors are included.
        ++g_errorCount;
    }
    std::lock_guard lock(LogMutex());
    // Comes before the verbose test, so a capture records info lines even when they would not be
    // printed.
    if (g_capture != nullptr) {
        g_capture->lines_.push_back({level, std::string(text)});
        return;
    }
    if (level == LogLevel::Info && !g_verbose) {
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
std::size_t Log::ErrorCount() {
    return g_errorCount;
}
void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    outer_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    // Restoring the outer capture is right only if captures end in the reverse order of their
    // creation, as scoped locals do.
    g_capture = outer_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(LogMutex());
    // Returns a copy made under the lock, since other threads may add lines while the caller
    // reads.
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(LogMutex());
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(LogMutex());
    // The whole text must be equal; a matching part is not enough.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    lines_.clear();
}

} // namespace engine
