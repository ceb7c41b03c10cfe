#pragma once

#include <string>
#include <vector>

// The platform's native text is UTF-8 here, so the conversions pass text through.
std::string to_native(const std::string& text);
std::string from_native(const std::string& text);

// The process's arguments as UTF-8.
std::vector<std::string> getCommandLineArgs(int argc, char** argv);
