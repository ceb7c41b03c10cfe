#include "core/scene/s11n/Version.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace s11n {
namespace {

// One or more digits at the position, at most 255; the position moves past them.
std::optional<uint8_t> readComponent(std::string_view text, size_t& position) {
    const size_t start = position;
    unsigned value = 0;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
        value = value * 10 + unsigned(text[position] - '0');
        if (value > 255)
            return std::nullopt;
        ++position;
    }
    if (position == start)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

bool readDot(std::string_view text, size_t& position) {
    if (position >= text.size() || text[position] != '.')
        return false;
    ++position;
    return true;
}

// The pre-release word at the position, letters folded to lower case; a word cut short is no word.
std::optional<uint8_t> readKind(std::string_view text, size_t& position) {
    static constexpr std::array<std::string_view, 3> words = {"alpha", "beta", "rc"};
    for (size_t kind = 0; kind < words.size(); ++kind) {
        const std::string_view word = words[kind];
        if (text.size() - position < word.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[position + i])) == word[i];
        if (same) {
            position += word.size();
            return static_cast<uint8_t>(kind);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Version> parseVersionString(std::string text) {
    if (std::count(text.begin(), text.end(), '.') < 2)
        text += ".0";
    size_t position = 0;
    Version version;
    for (uint8_t* component : {&version.major, &version.minor, &version.patch}) {
        if (component != &version.major && !readDot(text, position))
            return std::nullopt;
        const std::optional<uint8_t> value = readComponent(text, position);
        if (!value)
            return std::nullopt;
        *component = *value;
    }
    if (position >= text.size() || text[position] != '-')
        return version;
    ++position;
    const std::optional<uint8_t> kind = readKind(text, position);
    if (!kind)
        return std::nullopt;
    version.kind = *kind;
    if (position < text.size() && text[position] == '.') {
        ++position;
        const std::optional<uint8_t> number = readComponent(text, position);
        if (!number)
            return std::nullopt;
        version.number = *number;
    }
    return version;
}

} // namespace s11n

namespace orrery {

bool compareVersionStrings(std::string fileVersion, std::string threshold) {
    const std::optional<s11n::Version> limit = s11n::parseVersionString(std::move(threshold));
    if (!limit)
        return false;
    const std::optional<s11n::Version> version = s11n::parseVersionString(std::move(fileVersion));
    return !version || *version < *limit;
}

} // namespace orrery
