#include "core/util/TextTruncation.h"

#include "include/core/SkFont.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace orrery {

namespace {

constexpr int32_t kShortText = 20;
constexpr int32_t kKeptClusters = 19;

float measure(const SkFont& font, const std::string& utf8) {
    return font.measureText(utf8.data(), utf8.size(), SkTextEncoding::kUTF8);
}

} // namespace

std::string truncateUsingCharWidth(const std::string& text, const SkFont& font, float width) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getDefault(), status));
    if (u.countChar32() <= kShortText || U_FAILURE(status) || !clusters)
        return text;
    clusters->setText(u);

    const float ellipsis = measure(font, "...");
    float running = 0.0f;
    int32_t cut = 0;
    bool stopped = false;
    for (int32_t start = clusters->first(), end = clusters->next(); end != icu::BreakIterator::DONE;
         start = end, end = clusters->next()) {
        std::string cluster;
        u.tempSubStringBetween(start, end).toUTF8String(cluster);
        const float t = running + measure(font, cluster);
        if (t != 0.0f) {
            cut = start;
            running = t;
        }
        if (t == 0.0f || t >= width) {
            stopped = true;
            break;
        }
    }
    if (!stopped)
        cut = u.length();

    if (u.countChar32(0, cut) <= kKeptClusters) {
        clusters->first();
        const int32_t end = clusters->next(kKeptClusters);
        cut = end == icu::BreakIterator::DONE ? u.length() : end;
    }

    if (width >= ellipsis + running)
        return text;
    std::string head;
    u.tempSubString(0, cut).toUTF8String(head);
    return head + "...";
}

} // namespace orrery
