#pragma once

#include <string>

namespace orrery {

// True when the version written in the first text is strictly lower than the one in the second
// (major.minor.patch, each 0 to 255, with an optional alpha, beta or rc pre-release and its number; a text
// with fewer than two dots is read with ".0" appended). When the second text does not parse the answer
// is false, else when the first does not parse it is true.
bool isOlderVersion(std::string first, std::string second);

} // namespace orrery
