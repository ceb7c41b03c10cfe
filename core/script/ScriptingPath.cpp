#include "core/script/ScriptingPath.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/scene/definitions/DisplayNames.h"

#include <algorithm>
#include <vector>

namespace orrery {
namespace {

bool isSubnode(const NodeBase* node) {
    return node->definition() && node->definition()->isSubnode();
}

// The attributes that the node's "id" feeds.
const Attribute::AttributeSet* idOutputs(const NodeBase* node) {
    const Attribute* id = node->getActiveAttribute("id");
    return id ? &id->port().getOutputs() : nullptr;
}

bool feedsSubUi(const Attribute* target) {
    return target->definition() && target->definition()->isSubUI();
}

std::string segment(const Attribute* attribute, const TextRegistry* registry) {
    return registry ? getNiceNameForAttr(attribute, registry, true, nullptr) : attribute->getId();
}

std::string segment(const NodeBase* node, const TextRegistry* registry) {
    return registry ? getNiceName(node) : node->getId();
}

} // namespace

NodeBase* skipHiddenFolders(NodeBase* node) {
    if (!node)
        return nullptr;
    NodeBase* parent = getNodeParent(node);
    if (!parent)
        return node;
    if (node->getType() == "hiddenFolder")
        return skipHiddenFolders(parent);
    if (parent->getType() == "hiddenFolder") {
        if (NodeBase* grandparent = getNodeParent(parent))
            return skipHiddenFolders(grandparent);
    }
    return node;
}

Attribute* parentScriptingAttribute(Attribute* attribute) {
    const Attribute::AttributeSet* outputs = idOutputs(attribute->getNode());
    return outputs && !outputs->empty() ? *outputs->begin() : nullptr;
}

std::string getScriptingPath(const Attribute* attribute, bool withLayer, const TextRegistry* registry) {
    if (!attribute)
        return {};
    auto* current = const_cast<Attribute*>(attribute);
    NodeBase* node = current->getNode();
    std::vector<std::string> segments{segment(attribute, registry)};
    const Attribute::AttributeSet* outputs = idOutputs(node);
    const bool hangs = isSubnode(node) || (outputs && !outputs->empty() && feedsSubUi(*outputs->begin()));
    if (hangs && skipHiddenFolders(node) != node) {
        while (Attribute* parent = parentScriptingAttribute(current)) {
            segments.push_back(segment(parent, registry));
            const NodeBase* parentNode = parent->getNode();
            const Attribute::AttributeSet* parentOutputs = idOutputs(parentNode);
            if (!isSubnode(parentNode) &&
                !(parentOutputs && parentOutputs->size() == 1 && feedsSubUi(*parentOutputs->begin())))
                break;
            current = parent;
        }
    }
    if (withLayer) {
        if (const NodeBase* layer = skipHiddenFolders(node))
            segments.push_back(segment(layer, registry));
    }
    std::reverse(segments.begin(), segments.end());
    std::string path;
    for (const std::string& part : segments)
        path += (path.empty() ? "" : ".") + part;
    return path;
}

} // namespace orrery
