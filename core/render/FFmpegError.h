#pragma once

#include <spdlog/common.h>

namespace orrery {

// Logs FFmpeg's text for an error code as "Error: {}".
void logFFmpegError(int code, spdlog::level::level_enum level);

} // namespace orrery
