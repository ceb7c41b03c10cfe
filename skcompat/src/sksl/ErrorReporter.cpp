#include "src/sksl/ErrorReporter.h"

#include <algorithm>

namespace skc::sksl {

namespace {

// Errors quote at most this many columns on either side of the underlined range.
constexpr int kContextColumns = 100;

// The displayed width of text, tabs shown as four spaces.
int columns(std::string_view text) {
    int n = 0;
    for (char c : text) {
        n += c == '\t' ? 4 : 1;
    }
    return n;
}

std::string expandTabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') {
            out.append(4, ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

void ErrorReporter::report(const std::vector<Held>& held) {
    for (const Held& h : held) {
        this->error(h.position, h.message);
    }
}

void ErrorReporter::error(Position position, std::string_view message) {
    if (fSink) {
        fSink->push_back({position, std::string(message)});
        return;
    }
    int32_t start = std::clamp<int32_t>(position.start, 0, static_cast<int32_t>(fSource.size()));
    int line = 1 + static_cast<int>(std::count(fSource.begin(), fSource.begin() + start, '\n'));
    fErrors += "error: " + std::to_string(line) + ": ";
    fErrors += message;
    fErrors += '\n';
    ++fCount;
    // Errors at the very end of the text (a missing token) quote no line.
    if (static_cast<size_t>(start) < fSource.size()) {
        this->appendSourceLine({start, std::max(start, position.end)});
    }
}

void ErrorReporter::appendSourceLine(Position position) {
    size_t lineStart = 0;
    if (position.start > 0) {
        size_t newline = fSource.rfind('\n', position.start - 1);
        lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    }
    size_t lineEnd = fSource.find('\n', position.start);
    if (lineEnd == std::string_view::npos) {
        lineEnd = fSource.size();
    }
    // skia quotes a line without the text's last character when the line runs to the end.
    size_t shownEnd = std::min(lineEnd, fSource.size() - 1);
    std::string shown = expandTabs(fSource.substr(lineStart, shownEnd - lineStart));

    int caretStart = columns(fSource.substr(lineStart, position.start - lineStart));
    // A range that only takes in the line's newline is underlined to there; one that runs on to later
    // lines is cut at the line's end and marked with "...".
    const bool continues = static_cast<size_t>(position.end) > lineEnd + 1;
    size_t underlinedEnd = continues ? lineEnd : static_cast<size_t>(position.end);
    int caretEnd = columns(fSource.substr(lineStart, std::min(underlinedEnd, fSource.size()) - lineStart)) +
                   (underlinedEnd > fSource.size() ? 1 : 0);

    std::string prefix;
    int firstColumn = 0;
    if (caretStart > kContextColumns) {
        firstColumn = caretStart - kContextColumns;
        prefix = "...";
    }
    std::string suffix;
    if (shown.size() > static_cast<size_t>(caretEnd + kContextColumns)) {
        shown.resize(caretEnd + kContextColumns);
        suffix = "...";
    }
    fErrors += prefix;
    fErrors += shown.substr(std::min<size_t>(firstColumn, shown.size()));
    fErrors += suffix;
    fErrors += '\n';
    fErrors.append(prefix.size() + caretStart - firstColumn, ' ');
    fErrors.append(std::max(0, caretEnd - caretStart), '^');
    if (continues) {
        fErrors += "...";
    }
    fErrors += '\n';
}

std::string ErrorReporter::text() const {
    if (fCount == 0) {
        return {};
    }
    return fErrors + std::to_string(fCount) + (fCount == 1 ? " error\n" : " errors\n");
}

} // namespace skc::sksl
