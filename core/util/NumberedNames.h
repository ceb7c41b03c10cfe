#pragma once

#include <string>
#include <vector>

namespace orrery {

// Renames a node that arrives beside existing ones when any existing name contains its name: without
// a label it gets the next free trailing number ("Shape 1", "Shape 2"), with one the bracketed
// label, numbered from the second on ("Shape [Import]", "Shape [Import 2]"). Numbers that do not
// fit below 2147483647 are ignored.
void getNewNumberedName(const std::vector<std::string>& existingNames, std::string& name,
                        const std::string& label);

// The name for a new node of a kind: the base when no existing name counts, otherwise the base
// and one more than the greatest count ("Layer", "Layer 2", ...). A name counts 1 when it equals the
// base and the number after the base and one blank otherwise; numbers beyond 32 bits are ignored.
std::string getNextName(const std::vector<std::string>& existingNames, std::string base);

} // namespace orrery

// The text with a backslash before every character special in a regular expression, so that it
// matches literally.
std::string escapeRegex(const std::string& text);
