#pragma once

#include <chrono>
#include <string>

// The name of the run's log file: the local start time as "%Y-%m-%d_%H.%M.%S.log", so that runs sort by
// time and two runs within one second share a file.
std::string logFileName(std::chrono::system_clock::time_point now);
