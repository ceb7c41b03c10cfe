#pragma once

#include <string>
#include <vector>

// Splits at every occurrence of a one-character delimiter; empty pieces stay, so n occurrences give
// n + 1 pieces and an empty text gives one empty piece.
std::vector<std::string> splitOnDelimiter(std::string const& text, std::string const& delimiter);

// The pieces with the separator between them; empty text for an empty list.
std::string joinWithSeparator(std::vector<std::string> const& pieces, std::string const& separator);
