#include "programs/cli/commands/RenderLog.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace commands {

namespace {

constexpr const char* label = "Render Log";
constexpr std::chrono::duration<double> progressInterval{5.0};

} // namespace

RenderLog::RenderLog(std::string path, int total, Clock clock)
    : path_(std::move(path)), total_(total), clock_(std::move(clock)), lastProgress_(clock_()) {}

void RenderLog::itemStarted(int index) {
    appendTextFile(path_, label,
                   fmt::format("{}Starting Render: {} of {}", index > 0 ? "\n" : "", index + 1, total_));
}

void RenderLog::frameCompleted(int index) {
    const auto now = clock_();
    if (now - lastProgress_ < progressInterval)
        return;
    lastProgress_ = now;
    appendTextFile(path_, label, fmt::format("\n\nRender in progress: {} of {}", index + 1, total_));
}

void RenderLog::completed() {
    appendTextFile(path_, label, "\nRendering Complete");
}

std::string renderLogPath(const std::string& scenePath) {
    return (std::filesystem::path(scenePath).parent_path() / "render.log").string();
}

void appendTextFile(const std::string& path, const std::string& label, const std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) {
        spdlog::error("{} [Failed]", label);
        return;
    }
    file << text;
}

} // namespace commands
