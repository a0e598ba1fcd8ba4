#pragma once
// The engine log: info, warning and error lines written to stderr. Tests capture the lines
// instead, so that expected errors can be asserted on without being printed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Error lines written since start-up (captured ones included).
std::size_t ErrorCount();
// Info lines are printed to stderr only when verbose; warnings and errors always are.
void SetVerbose(bool verbose);
} // namespace Log

// While alive, every log line is recorded here instead of being printed. Captures nest: the
// innermost one receives the lines. Thread-safe: lines may come from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    LogCapture* outer_;
    std::vector<LogLine> lines_;
};

} // namespace engine
