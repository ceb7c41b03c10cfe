#include <gtest/gtest.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests see every level; the console stays quiet below warnings.
    spdlog::default_logger()->set_level(spdlog::level::trace);
    spdlog::default_logger()->sinks().front()->set_level(spdlog::level::warn);
    return RUN_ALL_TESTS();
}
