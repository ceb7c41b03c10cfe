#include "src/paragraph/TextAnalysis.h"

#include "src/base/SkUTF.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <limits>
#include <memory>

namespace skc {

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Marks every boundary the iterator reports, hard ones separately for line breaks.
bool markBreaks(UBreakIteratorType type, const std::vector<UChar>& utf16, const std::vector<size_t>& utf8Of,
                TextAnalysis* analysis) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(
        ubrk_open(type, "en", utf16.data(), static_cast<int32_t>(utf16.size()), &status));
    if (U_FAILURE(status)) {
        return false;
    }
    for (int32_t at = ubrk_first(iterator.get()); at != UBRK_DONE; at = ubrk_next(iterator.get())) {
        uint8_t& flags = analysis->flags[utf8Of[at]];
        if (type == UBRK_CHARACTER) {
            flags |= TextAnalysis::kGraphemeStart;
        } else if (at > 0) {
            const int32_t rule = ubrk_getRuleStatus(iterator.get());
            flags |= rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT
                         ? TextAnalysis::kHardLineBreakBefore
                         : TextAnalysis::kSoftLineBreakBefore;
        }
    }
    return true;
}

} // namespace

bool analyzeText(std::string_view text, TextAnalysis* analysis) {
    if (text.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()) / 2 ||
        SkUTF::CountUTF8(text.data(), text.size()) < 0) {
        return false;
    }
    analysis->flags.assign(text.size() + 1, 0);
    analysis->utf16Index.assign(text.size() + 1, 0);
    analysis->bidiLevels.assign(text.size(), 0);

    // UTF-16 for ICU, remembering the UTF-8 offset of every UTF-16 unit.
    std::vector<UChar> utf16;
    std::vector<size_t> utf8Of;
    utf16.reserve(text.size());
    utf8Of.reserve(text.size() + 1);
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        const size_t start = static_cast<size_t>(at - text.data());
        const SkUnichar c = SkUTF::NextUTF8(&at, end);
        uint16_t units[2];
        const int count = SkUTF::ToUTF16(c, units);
        for (int i = 0; i < count; ++i) {
            utf16.push_back(units[i]);
            utf8Of.push_back(start);
        }
        const size_t next = static_cast<size_t>(at - text.data());
        for (size_t byte = start; byte < next; ++byte) {
            analysis->utf16Index[byte] = utf16.size() - count;
        }
        uint8_t flags = TextAnalysis::kCodePointStart;
        if (u_isWhitespace(c)) {
            flags |= TextAnalysis::kWhitespace;
        }
        if (u_iscntrl(c)) {
            flags |= TextAnalysis::kControl;
        }
        analysis->flags[start] |= flags;
    }
    utf8Of.push_back(text.size());
    analysis->utf16Index[text.size()] = utf16.size();
    if (utf16.empty()) {
        return true;
    }

    if (!markBreaks(UBRK_CHARACTER, utf16, utf8Of, analysis) ||
        !markBreaks(UBRK_LINE, utf16, utf8Of, analysis)) {
        return false;
    }

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(static_cast<int32_t>(utf16.size()), 0, &status));
    if (U_FAILURE(status)) {
        return false;
    }
    ubidi_setPara(bidi.get(), utf16.data(), static_cast<int32_t>(utf16.size()), UBIDI_LTR, nullptr, &status);
    const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status) || !levels) {
        return false;
    }
    for (size_t byte = 0; byte < text.size(); ++byte) {
        analysis->bidiLevels[byte] = levels[analysis->utf16Index[byte]];
    }
    return true;
}

} // namespace skc
