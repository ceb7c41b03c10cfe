#pragma once

#include <string>
#include <utility>

class Var;

namespace s11n {
struct Node;
}

namespace orrery {

// The text before the first "." (the node id) and the text after it (the attribute id, which may hold
// further dots); without a "." the whole text is the node id.
std::pair<std::string, std::string> splitAttributePath(const std::string& path);

// Renames the type part of a node id, a node type or an attribute path: when the text before the
// first "#" (the whole text when there is none) is exactly oldName, it becomes newName. A text that
// starts with "#" is left alone.
void renameIdPrefix(std::string& text, const std::string& oldName, const std::string& newName);

// Stores a record holding only the value (sharing its data) under attrId; a record already there is
// replaced whole, its expression, flags and children included.
void setAttributeValue(s11n::Node& node, const std::string& attrId, const Var& value);

// Moves the record of oldId to newId, replacing a record already there; nothing when oldId is absent.
void renameAttribute(s11n::Node& node, const std::string& oldId, const std::string& newId);

} // namespace orrery
