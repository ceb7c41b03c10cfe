#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace orrery {

// The whole file as text; no value when it cannot be opened or read (a folder, for one). Text mode
// translates nothing on this platform.
std::optional<std::string> textFromFile(const std::string& path);

// The whole file, byte for byte.
std::optional<std::string> textFromBinaryFile(const std::string& path);

// Everything from the stream's position to its end.
std::string stringFromStream(std::istream& stream);

} // namespace orrery
