#pragma once

#include <string>

class Attribute;
class NodeBase;
class TextRegistry;

namespace orrery {

// The texts shown for attributes and node types: the text registry's entry where there is one, else
// words made from the id.

// Each segment of a dotted id in words: "strokeWidth" gives "Stroke Width", "points.3.x" gives
// "Points.3.X"; empty segments and their dots drop out.
std::string prettifyAttrPath(const std::string& path);

// The id texts are looked up by, the same for every element of a list: a child of a compound inside a
// list or compound is named by its topmost attribute and its own partial id ("items.label").
std::string getSanitisedAttrId(const Attribute* attribute);

// The attribute's instance name, else the name its node gives a list or dynamic child, else the
// registry's entry, else its parent's display name, else its id in words. With a node, the node type's
// display name and "." come first; with includeIndex, a child's index, prefix or component follows.
// Empty for no attribute.
std::string getNiceNameForAttr(const Attribute* attribute, const TextRegistry* registry, bool includeIndex,
                               NodeBase* node);

// The registry's name of the node type, else the type in words ("colorArray" gives "Color Array").
std::string getNiceNameForNodeType(const std::string& type, const TextRegistry* registry);

// The display name of the attribute's node, ".", and the attribute's display name. Empty for no attribute.
std::string getNiceNameForAttrPath(const Attribute* attribute, const TextRegistry* registry,
                                   bool includeIndex);

} // namespace orrery
