#include "core/text/TextSegmentation.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

namespace orrery {

namespace {

// The shared iterator of the kind, pointed at the text; null when it cannot be.
UBreakIterator* iteratorOver(UBreakIteratorType type, std::string_view text, const char* locale) {
    static UBreakIterator* words = nullptr;
    static UBreakIterator* characters = nullptr;
    UBreakIterator*& iterator = type == UBRK_WORD ? words : characters;
    if (text.empty() || text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        iterator = ubrk_open(type, locale, nullptr, 0, &status);
        if (U_FAILURE(status)) {
            iterator = nullptr;
            return nullptr;
        }
    }
    UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(iterator, utf8, &status);
    utext_close(utf8);
    return U_SUCCESS(status) ? iterator : nullptr;
}

size_t orDefault(int32_t boundary, size_t fallback) {
    return boundary == UBRK_DONE ? fallback : static_cast<size_t>(boundary);
}

int32_t offset(size_t i) {
    return static_cast<int32_t>(std::min<size_t>(i, std::numeric_limits<int32_t>::max()));
}

// ICU reads an offset inside a code point as the code point's start.
int32_t codePointStart(std::string_view text, size_t i) {
    i = std::min(i, text.size());
    while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    return offset(i);
}

// The boundary at i, else the one before it.
int32_t boundaryAtOrBefore(UBreakIterator* iterator, std::string_view text, size_t i) {
    const int32_t start = codePointStart(text, i);
    if (ubrk_isBoundary(iterator, start)) {
        return start;
    }
    const int32_t before = ubrk_preceding(iterator, start);
    return before == UBRK_DONE ? 0 : before;
}

// The last boundary before i.
int32_t boundaryBefore(UBreakIterator* iterator, std::string_view text, size_t i) {
    const int32_t start = codePointStart(text, i);
    if (static_cast<size_t>(start) < i && ubrk_isBoundary(iterator, start)) {
        return start;
    }
    return ubrk_preceding(iterator, start);
}

} // namespace

bool beginsWithAlnum(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    int32_t at = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), at, static_cast<int32_t>(std::min<size_t>(text.size(), 4)), c);
    return c >= 0 && u_isalnum(c);
}

size_t navigateNextChar(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_CHARACTER, text, locale);
    return iterator ? orDefault(ubrk_following(iterator, offset(i)), text.size()) : 0;
}

size_t navigatePrevChar(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_CHARACTER, text, locale);
    return iterator ? orDefault(boundaryBefore(iterator, text, i), 0) : 0;
}

size_t alignClosestChar(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_CHARACTER, text, locale);
    if (!iterator) {
        return 0;
    }
    if (i >= text.size()) {
        return text.size();
    }
    return static_cast<size_t>(boundaryAtOrBefore(iterator, text, i));
}

size_t nextWordBoundary(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, locale);
    if (!iterator) {
        return 0;
    }
    return orDefault(ubrk_following(iterator, offset(i)), text.size());
}

size_t prevWordBoundary(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, locale);
    return iterator ? orDefault(boundaryBefore(iterator, text, i), 0) : 0;
}

size_t navigateNextWord(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, locale);
    if (!iterator) {
        return 0;
    }
    int32_t current = boundaryAtOrBefore(iterator, text, i);
    for (;;) {
        const int32_t next = ubrk_following(iterator, current);
        if (next == UBRK_DONE) {
            return text.size();
        }
        if (beginsWithAlnum(text.substr(static_cast<size_t>(current)))) {
            return static_cast<size_t>(next);
        }
        current = next;
    }
}

size_t navigatePrevWord(std::string_view text, size_t i, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, locale);
    if (!iterator) {
        return 0;
    }
    for (int32_t at = boundaryBefore(iterator, text, i); at != UBRK_DONE; at = ubrk_previous(iterator)) {
        if (beginsWithAlnum(text.substr(static_cast<size_t>(at)))) {
            return static_cast<size_t>(at);
        }
    }
    return 0;
}

std::vector<size_t> getWordStarts(std::string_view text, const char* locale) {
    std::vector<size_t> starts;
    UBreakIterator* iterator = iteratorOver(UBRK_WORD, text, locale);
    if (!iterator) {
        return starts;
    }
    int32_t start = ubrk_first(iterator);
    for (int32_t next = ubrk_next(iterator); start != UBRK_DONE && next != UBRK_DONE;
         start = next, next = ubrk_next(iterator)) {
        if (beginsWithAlnum(text.substr(static_cast<size_t>(start)))) {
            starts.push_back(static_cast<size_t>(start));
        }
    }
    return starts;
}

size_t countWords(std::string_view text, const char* locale) {
    return getWordStarts(text, locale).size();
}

size_t countChars(std::string_view text, const char* locale) {
    UBreakIterator* iterator = iteratorOver(UBRK_CHARACTER, text, locale);
    if (!iterator) {
        return 0;
    }
    if (ubrk_first(iterator) == UBRK_DONE) {
        return std::numeric_limits<size_t>::max();
    }
    size_t count = 0;
    while (ubrk_next(iterator) != UBRK_DONE) {
        ++count;
    }
    return count;
}

} // namespace orrery
