#pragma once

#include <string>

namespace orrery {

// A random version-4 UUID in its 36-character lower-case text form.
std::string generateUUIDv4();

} // namespace orrery
