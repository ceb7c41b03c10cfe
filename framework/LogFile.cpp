#include "framework/LogFile.h"

#include <ctime>

std::string logFileName(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[64];
    const size_t length = std::strftime(name, sizeof name, "%Y-%m-%d_%H.%M.%S.log", &local);
    return std::string(name, length);
}
