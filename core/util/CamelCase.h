#pragma once

#include <string>
#include <vector>

// Words of an identifier: runs of lower-case letters, capitals and digits; the last
// capital of an acronym starts the next word and a lone digit joins the letter after it.
// Other bytes separate words and belong to none.
std::vector<std::string> splitCamelCase(const std::string& text);

// The identifier as shown to users: its words, each with its first letter capitalised,
// joined by spaces (positionX becomes "Position X").
std::string camelCaseToNatural(const std::string& text);
