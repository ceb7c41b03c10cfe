#include "core/util/StringSplit.h"

std::vector<std::string> splitOnDelimiter(std::string const& text, std::string const& delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    size_t found = text.find(delimiter);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        // The delimiter is one character: the next piece starts right after it.
        start = found + 1;
        found = text.find(delimiter, start);
    }
    pieces.push_back(start <= text.size() ? text.substr(start) : std::string());
    return pieces;
}

std::string joinWithSeparator(std::vector<std::string> const& pieces, std::string const& separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += pieces[i];
    }
    return text;
}
