#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class Attribute;
class NodeBase;

// Small questions about nodes and attributes that every layer asks instead of walking ports and
// hierarchy links itself. The active attribute of an id is the one alias redirection gives.

// Whether the node's active attribute has an input or at least one output.
bool isAttrConnected(NodeBase* node, const std::string& attrId);
bool hasAttrInputConnection(NodeBase* node, const std::string& attrId);
// The id of the node feeding the attribute; empty when there is none.
std::string getAttrConnectionNodeId(NodeBase* node, const std::string& attrId);
NodeBase* getAttrConnectionNode(NodeBase* node, const std::string& attrId);
std::unordered_set<std::string> getAttributeNames(const NodeBase* node);

// Hierarchy: the parent, and the siblings above (earlier in the layer list) and below.
NodeBase* getNodeParent(NodeBase* node);
NodeBase* getNodeAbove(NodeBase* node);
NodeBase* getNodeBelow(NodeBase* node);
NodeBase* getNodeAtTop(NodeBase* node);
NodeBase* getNodeAtBottom(NodeBase* node);
bool isAncestorOf(NodeBase* ancestor, NodeBase* node);
// The deepest node that is every listed node or one of its ancestors; null when there is none.
NodeBase* getLowestCommonAncestor(const std::vector<NodeBase*>& nodes);

// Whether the attribute or one of its ancestors or descendants has an input.
bool isRelInConnected(Attribute* attribute);
// The attribute or one of its direct children has an input node.
bool isInputConnectedOrChildInputConnected(Attribute* attribute);
// The connected ancestors and descendants of the attribute.
std::unordered_set<Attribute*> inputSiblings(Attribute* attribute);

struct Color;
class TextRegistry;

// One line describing the value that arrives through the attribute's connection: the feeding node's name,
// or the value formatted by its type (numbers, tuples as "X: 1, Y: 2", enum names, texts, flags,
// colours with their nearest named colour, node names). An "any" input fed by a node identity describes
// that node's default output.
std::string metadataStringFromAttr(const TextRegistry& registry, const Attribute* attribute);

namespace orrery {

// The "niceName" of an "element" node, otherwise the node's id; empty for null.
std::string getNiceName(const NodeBase* node);
void setNiceName(NodeBase* node, const std::string& name);
// The name, in capitalised words, of the named colour nearest to the colour (alpha plays no part).
std::string nearestColorName(Color color);

} // namespace orrery
