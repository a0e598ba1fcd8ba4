/*
 * Checks that a LogCapture collects the lines logged while it lives, in order and by level, and
 * that ending a nested capture hands the lines back to the outer one.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CaptureRecordsLinesInOrderAndCountsErrors) {
    // The count is shared by the whole process, so only the difference is checked: one Error among
    // three lines adds 1.
    const std::size_t errorsBefore = Log::ErrorCount();
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    EXPECT_EQ(capture.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "three"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "three"));
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
}

TEST(Log, InnermostCaptureReceivesLines) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("inner");
        EXPECT_EQ(inner.Texts(LogLevel::Warning), std::vector<std::string>{"inner"});
    }
    Log::Warning("outer");
    // The line logged inside the block is absent here: the inner capture took it and did not pass
    // it on.
    EXPECT_EQ(outer.Texts(LogLevel::Warning), std::vector<std::string>{"outer"});
}

} // namespace engine
