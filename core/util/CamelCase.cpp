#include "core/util/CamelCase.h"

#include <cstddef>

namespace {

// ASCII classes, as the C locale sees them: every byte of a multi-byte character is "other".
enum class ByteClass { Lower, Upper, Digit, Other };

ByteClass classify(char c) {
    if (c >= 'a' && c <= 'z')
        return ByteClass::Lower;
    if (c >= 'A' && c <= 'Z')
        return ByteClass::Upper;
    if (c >= '0' && c <= '9')
        return ByteClass::Digit;
    return ByteClass::Other;
}

struct Run {
    size_t start;
    size_t end;
};

} // namespace

std::vector<std::string> splitCamelCase(const std::string& text) {
    if (text.size() <= 1)
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};

    std::vector<Run> runs;
    ByteClass current = ByteClass::Other;
    for (size_t i = 0; i < text.size(); ++i) {
        const ByteClass c = classify(text[i]);
        if (c != ByteClass::Other && c == current)
            runs.back().end = i + 1;
        else if (c != ByteClass::Other)
            runs.push_back({i, i + 1});
        current = c;
    }

    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        Run& first = runs[i];
        Run& second = runs[i + 1];
        if (first.end != second.start || first.start == first.end)
            continue;
        const bool acronymEnd = classify(text[first.end - 1]) == ByteClass::Upper &&
                                classify(text[second.start]) == ByteClass::Lower;
        const bool digitBeforeLetter = first.end - first.start == 1 && second.end - second.start == 1 &&
                                       classify(text[first.start]) == ByteClass::Digit;
        if (acronymEnd || digitBeforeLetter) {
            --first.end;
            --second.start;
        }
    }

    std::vector<std::string> words;
    for (const Run& run : runs)
        if (run.start < run.end)
            words.push_back(text.substr(run.start, run.end - run.start));
    return words;
}

std::string camelCaseToNatural(const std::string& text) {
    std::string natural;
    for (std::string word : splitCamelCase(text)) {
        for (char& c : word) {
            const ByteClass cls = classify(c);
            if (cls == ByteClass::Lower || cls == ByteClass::Upper) {
                if (cls == ByteClass::Lower)
                    c = static_cast<char>(c - 'a' + 'A');
                break;
            }
        }
        if (!natural.empty())
            natural += ' ';
        natural += word;
    }
    return natural;
}
