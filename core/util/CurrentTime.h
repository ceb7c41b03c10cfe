#pragma once

#include <ctime>
#include <string>

// The current local time formatted with strftime conversions ("%Y", "%B", "%R", "%Z" ...), every
// "/" replaced by "-" so that a format such as "%D" cannot make folders.
std::string formatCurrentTime(std::string const& format);

// The same for a given calendar time.
std::string formatLocalTime(std::string const& format, std::time_t time);
