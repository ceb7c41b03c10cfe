#pragma once

#include <string>

namespace orrery {

// A new random version-4 UUID as 36 lower-case characters in groups of 8, 4, 4, 4 and 12.
std::string generateUUIDv4();

} // namespace orrery
