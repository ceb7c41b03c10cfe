#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace s11n {

// The format version this program writes.
inline constexpr const char* currentVersion = "1.0.40";

// A scene-file format version: major, minor and patch, then the pre-release kind (0 alpha, 1 beta, 2 rc,
// 3 none) and its number, compared in that order.
struct Version {
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t patch = 0;
    uint8_t kind = 3;
    uint8_t number = 0;

    auto operator<=>(const Version&) const = default;
};

// "major.minor.patch" with an optional "-alpha", "-beta" or "-rc" (any letter case) and ".number";
// "1" and "1.0" read as "1.0" and "1.0.0" first. Components above 255 or missing fail; text after a
// complete version is ignored.
std::optional<Version> parseVersionString(std::string text);

} // namespace s11n

namespace orrery {

// True when the file's version is lower than the threshold or does not parse; false when the threshold
// does not parse.
bool compareVersionStrings(std::string fileVersion, std::string threshold);

} // namespace orrery
