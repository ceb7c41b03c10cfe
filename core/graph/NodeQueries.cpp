#include "core/graph/NodeQueries.h"

#include "core/geometry/KDTree.h"
#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/util/CamelCase.h"
#include "core/util/ColorParse.h"
#include "core/values/Color.h"

#include <algorithm>
#include <utility>

namespace {

Attribute* activeAttribute(NodeBase* node, const std::string& attrId) {
    return node ? node->getActiveAttribute(attrId) : nullptr;
}

int niceNameAttributeId() {
    static const int id = getAttrId(requireDefinition_("element"), "niceName");
    return id;
}

} // namespace

bool isAttrConnected(NodeBase* node, const std::string& attrId) {
    const Attribute* attribute = activeAttribute(node, attrId);
    return attribute && (attribute->port().inputAttr() || !attribute->port().getOutputs().empty());
}

bool hasAttrInputConnection(NodeBase* node, const std::string& attrId) {
    const Attribute* attribute = activeAttribute(node, attrId);
    return attribute && attribute->inputAttr();
}

std::string getAttrConnectionNodeId(NodeBase* node, const std::string& attrId) {
    const Attribute* attribute = activeAttribute(node, attrId);
    return attribute ? attribute->inputPath().nodeId : std::string();
}

NodeBase* getAttrConnectionNode(NodeBase* node, const std::string& attrId) {
    const Attribute* attribute = activeAttribute(node, attrId);
    return attribute ? attribute->inputNode() : nullptr;
}

std::unordered_set<std::string> getAttributeNames(const NodeBase* node) {
    std::unordered_set<std::string> names;
    for (int i = 0; i < node->getAttributeCount(); ++i) {
        if (const Attribute* attribute = node->getNodeAttribute(i))
            names.insert(attribute->getId());
    }
    return names;
}

NodeBase* getNodeParent(NodeBase* node) {
    return node ? node->hierarchy()->getParent() : nullptr;
}

NodeBase* getNodeAbove(NodeBase* node) {
    return node ? node->hierarchy()->previous() : nullptr;
}

NodeBase* getNodeBelow(NodeBase* node) {
    return node ? node->hierarchy()->next() : nullptr;
}

NodeBase* getNodeAtTop(NodeBase* node) {
    return node ? node->hierarchy()->first() : nullptr;
}

NodeBase* getNodeAtBottom(NodeBase* node) {
    return node ? node->hierarchy()->last() : nullptr;
}

bool isAncestorOf(NodeBase* ancestor, NodeBase* node) {
    for (NodeBase* parent = getNodeParent(node); parent; parent = getNodeParent(parent)) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

NodeBase* getLowestCommonAncestor(const std::vector<NodeBase*>& nodes) {
    if (nodes.empty())
        return nullptr;
    std::vector<std::pair<NodeBase*, int>> entries;
    entries.reserve(nodes.size());
    for (NodeBase* node : nodes) {
        int depth = 0;
        for (NodeBase* parent = getNodeParent(node); parent; parent = getNodeParent(parent))
            ++depth;
        entries.emplace_back(node, depth);
    }
    const int shallowest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->second;
    for (auto& [node, depth] : entries) {
        for (; depth > shallowest; --depth)
            node = getNodeParent(node);
    }
    while (true) {
        const bool same = std::all_of(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.first == entries.front().first && entry.second == entries.front().second;
        });
        if (same)
            return entries.front().first;
        for (auto& [node, depth] : entries) {
            if (!node)
                return nullptr;
            node = getNodeParent(node);
            --depth;
        }
    }
}

bool isRelInConnected(Attribute* attribute) {
    return attribute && attribute->port().hasRelativeInput();
}

bool isInputConnectedOrChildInputConnected(Attribute* attribute) {
    if (attribute->inputNode())
        return true;
    const auto& children = attribute->getChildren();
    return std::any_of(children.begin(), children.end(), [](Attribute* child) { return child->inputNode(); });
}

std::unordered_set<Attribute*> inputSiblings(Attribute* attribute) {
    std::unordered_set<Attribute*> connected;
    attribute->visitor().visitSiblings([&connected](Attribute* sibling) {
        if (sibling->inputAttr())
            connected.insert(sibling);
    });
    return connected;
}

namespace orrery {

std::string getNiceName(const NodeBase* node) {
    if (!node)
        return {};
    if (!node->definition()->isOfType("element"))
        return node->getId();
    const Attribute* attribute = node->getNodeAttribute(niceNameAttributeId());
    if (!attribute)
        return {};
    return const_cast<Attribute*>(attribute)->getValue().as<std::string>();
}

void setNiceName(NodeBase* node, const std::string& name) {
    if (!node || !node->definition()->isOfType("element"))
        return;
    if (Attribute* attribute = node->getNodeAttribute(niceNameAttributeId()))
        attribute->setValue(Var(name));
}

std::string nearestColorName(Color color) {
    std::vector<KDTree::Point> points;
    points.reserve(colorNameList.size());
    for (const auto& [name, text] : colorNameList) {
        const Color named = parseColorOrBlack(text);
        points.push_back({named.red() / 255.0, named.green() / 255.0, named.blue() / 255.0});
    }
    KDTree tree(std::move(points));
    const size_t index =
        tree.nearest_pointIndex({color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0}).second;
    return camelCaseToNatural(colorNameList[index].first);
}

} // namespace orrery
