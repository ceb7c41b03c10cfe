#include "core/util/DashPattern.h"

#include "include/effects/SkDashPathEffect.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orrery {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The signed decimal integer at the start of the piece; none when it begins with no digits or
// does not fit.
std::optional<int32_t> leadingInteger(std::string_view piece) {
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-')
        piece.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

std::vector<float> parseDash(std::string text) {
    std::vector<float> lengths;
    std::erase_if(text, isSpace);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (const std::optional<int32_t> length = leadingInteger(rest.substr(0, comma)))
            lengths.push_back(float(*length));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return lengths;
}

std::vector<float> validateAndFixDashPattern(std::string text) {
    std::vector<float> lengths = parseDash(std::move(text));
    if (lengths.size() % 2 == 1)
        lengths.insert(lengths.end(), lengths.begin(), lengths.end());
    return lengths;
}

sk_sp<SkPathEffect> dashPathEffect(std::string text, double offset) {
    const std::vector<float> lengths = validateAndFixDashPattern(std::move(text));
    if (lengths.empty())
        return nullptr;
    double total = 0.0;
    for (float length : lengths)
        total = std::trunc(total + length);
    return SkDashPathEffect::Make(lengths.data(), int(lengths.size()), float(total * offset));
}

} // namespace orrery
