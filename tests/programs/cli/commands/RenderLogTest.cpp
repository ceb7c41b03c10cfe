#include "programs/cli/commands/RenderLog.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

// Entries go into the file as the render manager reads them; progress at most every 5 seconds.
TEST(RenderLog, AppendsEntriesToAnExistingLog) {
    orrery::test::TempDir folder;
    const std::string path = commands::renderLogPath(folder.file("scene.orr"));
    EXPECT_EQ(path, folder.file("render.log"));
    orrery::test::writeFile(path, "");
    std::chrono::steady_clock::time_point now{};
    commands::RenderLog log(path, 2, [&now] { return now; });
    log.itemStarted(0);
    now += 4s;
    log.frameCompleted(0);
    now += 1s;
    log.frameCompleted(0);
    now += 4s;
    log.frameCompleted(0);
    log.itemStarted(1);
    now += 6s;
    log.frameCompleted(1);
    log.completed();
    EXPECT_EQ(orrery::test::readFile(path), "Starting Render: 1 of 2\n"
                                            "\n"
                                            "Render in progress: 1 of 2\n"
                                            "Starting Render: 2 of 2\n"
                                            "\n"
                                            "Render in progress: 2 of 2\n"
                                            "Rendering Complete");
}

TEST(RenderLog, AMissingLogStaysMissing) {
    orrery::test::TempDir folder;
    const std::string path = folder.file("render.log");
    commands::RenderLog log(path, 1);
    log.itemStarted(0);
    log.completed();
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
