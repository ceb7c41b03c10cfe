#include "core/render/FFmpegError.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavutil/error.h>
}

namespace orrery {

void logFFmpegError(int code, spdlog::level::level_enum level) {
    char text[64] = {};
    av_strerror(code, text, sizeof(text));
    spdlog::log(level, "Error: {}", text);
}

} // namespace orrery
