#include "core/util/TextCasing.h"

#include "core/util/UnicodeHelpers.h"

#include <sstream>
#include <stdexcept>

namespace orrery {

namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Writes the code points of [begin, end), the first letter among them upper-cased.
template <typename Iterator, typename Out>
void appendCapitalised(Iterator begin, Iterator end, Out& out, bool& capitalised) {
    for (Iterator it = begin; it != end;) {
        const Iterator from = it;
        utf8::next(it, end);
        const std::string_view codePoint(&*from, static_cast<size_t>(it - from));
        if (!capitalised && isAlphaUnicode(codePoint)) {
            out << toUpperUnicodeString(codePoint);
            capitalised = true;
        } else {
            out << codePoint;
        }
    }
}

} // namespace

std::vector<SubstringRange> isolateWordPositions(std::string_view text) {
    std::vector<SubstringRange> words;
    size_t position = 0;
    for (;;) {
        const size_t separator = text.find_first_of("\n \t.", position);
        if (separator == std::string_view::npos) {
            words.push_back({position, text.size()});
            return words;
        }
        words.push_back({position, separator});
        position = separator + 1;
    }
}

bool isWordInExclusionString(std::string_view word, std::string_view exclusions) {
    if (exclusions.empty())
        return false;
    if (!word.empty()) {
        auto last = word.end();
        utf8::prior(last, word.begin());
        const std::string_view mark(&*last, static_cast<size_t>(word.end() - last));
        if (mark != "'" && isPunctUnicode(mark))
            word = word.substr(0, static_cast<size_t>(last - word.begin()));
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = exclusions.find(',', start);
        if (exclusions.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                     : comma - start) == word)
            return true;
        if (comma == std::string_view::npos)
            return false;
        start = comma + 1;
    }
}

std::string capitaliseWordsInString(const std::string& text, const std::vector<SubstringRange>& words,
                                    std::string_view exclusions) {
    std::ostringstream out;
    for (size_t i = 0; i < words.size(); ++i) {
        const SubstringRange& range = words[i];
        if (range.start > text.size())
            throw std::out_of_range("word range starts past the end of the text");
        const std::string_view word =
            std::string_view(text).substr(range.start, range.end > range.start ? range.end - range.start : 0);
        if (i > 0 && range.start > words[i - 1].end)
            out << std::string_view(text).substr(words[i - 1].end, range.start - words[i - 1].end);
        if (isWordInExclusionString(word, exclusions)) {
            out << word;
            continue;
        }
        bool capitalised = false;
        appendCapitalised(word.begin(), word.end(), out, capitalised);
    }
    return out.str();
}

void extractSentences(std::string_view text, std::vector<SubstringRange>& sentences,
                      bool newlineEndsSentence) {
    constexpr std::string_view kJoiners = "'\"-&(),\\/";
    uint64_t start = 0;
    uint64_t index = 0;
    for (auto it = text.begin(); it != text.end(); ++index) {
        const auto from = it;
        utf8::next(it, text.end());
        const std::string_view codePoint(&*from, static_cast<size_t>(it - from));
        const char first = codePoint.front();
        const bool terminator = codePoint.size() == 1 && (first == '.' || first == '!' || first == '?' ||
                                                          (newlineEndsSentence && first == '\n'));
        const bool belongs = !terminator && (kJoiners.find(first) != std::string_view::npos ||
                                             isAlphaUnicode(codePoint) || isCSpace(first));
        if (belongs) {
            if (it == text.end())
                sentences.push_back({start, index + 1});
        } else {
            if (start < index)
                sentences.push_back({start, index});
            start = index + 1;
        }
    }
}

std::string applySentenceCase(std::string_view text, std::vector<SubstringRange>& sentences) {
    if (sentences.empty() || !utf8::is_valid(text.begin(), text.end()))
        return std::string(text);
    auto at = [&text](uint64_t index) {
        return utf8_next(text.begin(), text.end(), static_cast<int64_t>(index));
    };
    std::ostringstream out;
    out << std::string_view(text.begin(), at(sentences.front().start));
    for (size_t i = 0; i < sentences.size(); ++i) {
        const auto begin = at(sentences[i].start);
        const auto end = at(sentences[i].end);
        bool capitalised = false;
        if (begin < end)
            appendCapitalised(begin, end, out, capitalised);
        const auto next = i + 1 < sentences.size() ? at(sentences[i + 1].start) : text.end();
        if (end < next)
            out << std::string_view(end, next);
    }
    return out.str();
}

} // namespace orrery
