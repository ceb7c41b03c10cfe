#include "core/util/NumberedNames.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

// Names are matched by hand rather than with std::regex, whose matcher recurses once per
// character and exhausts the stack on long names.
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a run of digits when it is below INT_MAX, the bound a 32-bit read saturates at.
std::optional<int> boundedNumber(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= INT_MAX)
            return std::nullopt;
    }
    return int(value);
}

// The digits of the leftmost place where `text` holds prefix, digits, suffix.
std::optional<std::string_view> findNumbered(std::string_view text, std::string_view prefix,
                                             std::string_view suffix) {
    for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        const std::size_t first = at + prefix.size();
        std::size_t end = first;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (end > first && text.substr(end).starts_with(suffix))
            return text.substr(first, end - first);
    }
    return std::nullopt;
}

// The greatest number that follows prefix (and precedes suffix) in any of the names, from 0.
int greatestNumber(const std::vector<std::string>& names, std::string_view prefix, std::string_view suffix) {
    int greatest = 0;
    for (const std::string& name : names) {
        if (const auto digits = findNumbered(name, prefix, suffix))
            greatest = std::max(greatest, boundedNumber(*digits).value_or(0));
    }
    return greatest;
}

// Removes every place where the text holds prefix, digits, suffix.
std::string withoutNumbered(const std::string& text, std::string_view prefix, std::string_view suffix) {
    std::string result;
    std::string_view rest = text;
    while (const auto digits = findNumbered(rest, prefix, suffix)) {
        const std::size_t start = std::size_t(digits->data() - rest.data()) - prefix.size();
        result += rest.substr(0, start);
        rest.remove_prefix(start + prefix.size() + digits->size() + suffix.size());
    }
    result += rest;
    return result;
}

// Drops a trailing blank followed by digits.
void dropTrailingNumber(std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && isDigit(name[digits - 1]))
        --digits;
    if (digits < name.size() && digits > 0 && name[digits - 1] == ' ')
        name.erase(digits - 1);
}

} // namespace

namespace orrery {

void getNewNumberedName(const std::vector<std::string>& existingNames, std::string& name,
                        const std::string& label) {
    const bool taken =
        std::any_of(existingNames.begin(), existingNames.end(),
                    [&](const std::string& existing) { return existing.find(name) != std::string::npos; });
    if (!taken)
        return;
    if (label.empty()) {
        dropTrailingNumber(name);
        name += " " + std::to_string(greatestNumber(existingNames, name + " ", "") + 1);
        return;
    }
    const std::string bracketed = " [" + label + "]";
    if (const std::size_t last = name.rfind(bracketed); last != std::string::npos)
        name.erase(last, bracketed.size());
    else
        name = withoutNumbered(name, " [" + label + " ", "]");
    const std::string candidate = name + bracketed;
    const std::string prefix = name + " [" + label + " ";
    int k = 0;
    for (const std::string& existing : existingNames) {
        if (const auto digits = findNumbered(existing, prefix, "]"))
            k = std::max(k, boundedNumber(*digits).value_or(0));
        else if (k == 0 && existing.find(candidate) != std::string::npos)
            k = 1;
    }
    name = k == 0 ? candidate : prefix + std::to_string(k + 1) + "]";
}

std::string getNextName(const std::vector<std::string>& existingNames, std::string base) {
    std::uint64_t greatest = 0;
    for (const std::string& existing : existingNames) {
        if (!existing.starts_with(base))
            continue;
        const std::string_view rest = std::string_view(existing).substr(base.size());
        std::uint64_t count = 1;
        if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest[0])))
            continue;
        if (rest.size() > 1 && isDigit(rest[1])) {
            count = 0;
            for (std::size_t i = 1; i < rest.size() && isDigit(rest[i]) && count <= UINT32_MAX; ++i)
                count = count * 10 + std::uint64_t(rest[i] - '0');
            if (count > UINT32_MAX)
                continue;
        }
        greatest = std::max(greatest, count);
    }
    return greatest == 0 ? base : base + " " + std::to_string(greatest + 1);
}

} // namespace orrery

std::string escapeRegex(const std::string& text) {
    constexpr std::string_view special = "[]{}()*+?.^$|\\";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (special.find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}
