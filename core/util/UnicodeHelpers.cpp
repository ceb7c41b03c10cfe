#include "core/util/UnicodeHelpers.h"

#include "core/util/RandomDraw.h"

#include <unicode/bytestream.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace orrery {

namespace {

icu::UnicodeString fromView(std::string_view text) {
    // Bounded by the view's own size: a view of a word inside a longer string must not
    // read past the word.
    const auto size =
        static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), size));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    icu::StringByteSink<std::string> sink(&result, text.length());
    text.toUTF8(sink);
    return result;
}

UChar32 firstCodePoint(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size =
        static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, size, c);
    return c < 0 ? 0xfffd : c;
}

} // namespace

std::string toUpperUnicodeString(std::string_view text) {
    icu::UnicodeString u = fromView(text);
    u.toUpper();
    return toUtf8(u);
}

std::string toLowerUnicodeString(std::string_view text) {
    icu::UnicodeString u = fromView(text);
    u.toLower();
    return toUtf8(u);
}

bool isAlphaUnicode(std::string_view text) {
    return !text.empty() && u_isalpha(firstCodePoint(text));
}

bool isPunctUnicode(std::string_view text) {
    return !text.empty() && u_ispunct(firstCodePoint(text));
}

std::string subStringToUTF8(icu::UnicodeString text, int32_t start, int32_t length) {
    return toUtf8(text.tempSubString(start, length));
}

std::string frontToUTF8(icu::UnicodeString text, int32_t n) {
    // Counted in code points, so characters outside the Basic Multilingual Plane count once.
    const int32_t end = text.moveIndex32(0, std::max(n, 0));
    return subStringToUTF8(text, 0, end);
}

std::string backToUTF8(icu::UnicodeString text, int32_t n) {
    const int32_t start = text.moveIndex32(text.length(), -std::max(n, 0));
    return subStringToUTF8(text, start, text.length() - start);
}

std::string getUTF8Substring(std::string_view text, uint64_t start, uint64_t end, bool inclusive) {
    auto it = utf8_next(text.begin(), text.end(), static_cast<int64_t>(start));
    const uint64_t limit = end + (inclusive ? 1 : 0);
    std::string result;
    for (uint64_t i = start; i < limit; ++i)
        utf8::append(utf8::next(it, text.end()), std::back_inserter(result));
    return result;
}

void sanitizeUTF8(std::string& text) {
    if (utf8::find_invalid(text.begin(), text.end()) == text.end())
        return;
    std::string repaired;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired), 0xfffd);
    text = std::move(repaired);
}

std::string shuffleUtf8String(const std::string& text, int32_t seed) {
    if (text.size() <= 1 || !utf8::is_valid(text.begin(), text.end()))
        return text;
    std::vector<std::string::const_iterator> positions;
    for (auto it = text.begin(); it != text.end(); utf8::next(it, text.end()))
        positions.push_back(it);
    std::mt19937 twister(static_cast<uint32_t>(seed));
    for (uint32_t t = 1; t < positions.size(); ++t) {
        const uint32_t k = drawInclusive(twister, t);
        if (k != t)
            std::swap(positions[t], positions[k]);
    }
    std::string result;
    result.reserve(text.size());
    for (auto position : positions)
        utf8::append(utf8::next(position, text.end()), std::back_inserter(result));
    return result;
}

} // namespace orrery
