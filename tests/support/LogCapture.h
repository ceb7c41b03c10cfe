#pragma once

#include <gtest/gtest.h>
#include <spdlog/common.h>

#include <memory>
#include <string>
#include <vector>

namespace orrery::test {

struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

class CaptureSink;

// Collects what the process-wide logger prints while it is alive, so tests can assert
// the exact text and level of the lines that are part of the behaviour.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool contains(spdlog::level::level_enum level, const std::string& text) const;
    void clear();

private:
    std::shared_ptr<CaptureSink> sink_;
};

// Fixture form: `log` captures everything the test body logs.
class LogCaptureTest : public ::testing::Test {
protected:
    LogCapture log;
};

} // namespace orrery::test
