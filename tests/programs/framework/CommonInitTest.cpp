#include "framework/CommonInit.h"
#include "api/Paths.h"
#include "framework/LogFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserFolders.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The start time in the local time zone names the file.
TEST(LogFile, NamedByTheLocalStartTime) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    // 2024-03-07 14:05:09 UTC.
    const auto start = std::chrono::system_clock::from_time_t(1709820309);
    const std::pair<const char*, const char*> cases[] = {{"UTC0", "2024-03-07_14.05.09.log"},
                                                         {"EST5", "2024-03-07_09.05.09.log"},
                                                         {"JST-9", "2024-03-07_23.05.09.log"}};
    for (const auto& [zone, name] : cases) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(logFileName(start), name);
    }
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::string onlyLogFile() {
    std::string text;
    for (const auto& entry : fs::directory_iterator(orrery::paths::logsDir()))
        text += orrery::test::readFile(entry.path());
    return text;
}

// The file takes every level, the console debug and above; Qt's own messages reach neither. A second
// start within the same second adds to the first one's file.
TEST(CommonInit, LogsToTheConsoleAndTheRunsFile) {
    orrery::test::UserFolders user;
    setenv("QT_QPA_PLATFORM_PLUGIN_PATH", "/somewhere/plugins", 1);
    commonInit(0, nullptr);
    auto logger = spdlog::default_logger();
    ASSERT_EQ(logger->sinks().size(), 2u);
    EXPECT_EQ(logger->sinks()[0]->level(), spdlog::level::debug);
    EXPECT_EQ(logger->sinks()[1]->level(), spdlog::level::trace);
    spdlog::trace("first trace");
    spdlog::debug("first debug");
    qWarning("from Qt");
    logger->flush();
    const std::string first = onlyLogFile();
    EXPECT_NE(first.find("trace   ] first trace"), std::string::npos) << first;
    EXPECT_NE(first.find("debug   ] first debug"), std::string::npos) << first;
    EXPECT_EQ(first.find("from Qt"), std::string::npos) << first;

    commonInit(0, nullptr);
    spdlog::info("second run");
    spdlog::default_logger()->flush();
    const std::string both = onlyLogFile();
    EXPECT_EQ(both.rfind(first, 0), 0u);
    EXPECT_NE(both.find("info    ] second run"), std::string::npos) << both;

    EXPECT_EQ(orrery::paths::executablePath, fs::read_symlink("/proc/self/exe").string());
    EXPECT_TRUE(
        QCoreApplication::libraryPaths().contains(QString::fromStdString(orrery::paths::libraryDir())));
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"), "/somewhere/plugins");
}

// Logging goes on on the console when the file cannot be opened.
TEST(CommonInit, KeepsTheConsoleWhenTheFileCannotOpen) {
    orrery::test::UserFolders user;
    const fs::path logs(orrery::paths::logsDir());
    fs::create_directories(logs.parent_path().parent_path());
    orrery::test::writeFile(logs.parent_path(), "not a folder");
    commonInit(0, nullptr);
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), 1u);
    EXPECT_FALSE(fs::is_directory(logs));
}

} // namespace
