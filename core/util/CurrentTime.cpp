#include "core/util/CurrentTime.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

std::string formatLocalTime(std::string const& format, std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    std::ostringstream out;
    out << std::put_time(&local, format.c_str());
    std::string text = out.str();
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
}

std::string formatCurrentTime(std::string const& format) {
    return formatLocalTime(format, std::time(nullptr));
}
