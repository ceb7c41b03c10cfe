#include "core/scene/CompositionRewiring.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"

#include <string>

namespace orrery {
namespace {

bool isCompositionNode(const NodeBase* node) {
    return node && node->getType() == "compNode";
}

} // namespace

void rewireTimeToComposition(DependencyGraph& graph, NodeBase* node, NodeBase* comp) {
    Attribute* time = node->getActiveAttribute(isCompositionNode(node) ? "inTime" : "time");
    if (!time)
        return;
    Attribute* input = time->inputAttr();
    if (input && !isCompositionNode(input->getNode()))
        return;
    if (comp) {
        Attribute* compTime = comp->getActiveAttribute("time");
        if (!compTime || compTime == input)
            return;
        if (input)
            graph.disconnectAttributes(input, time);
        graph.connectAttributes(compTime->getPath(), time->getPath());
    } else if (input) {
        graph.disconnectAttributes(input, time);
    }
}

void rewireNodeToComposition(DependencyGraph& graph, NodeBase* node, NodeBase* comp) {
    rewireTimeToComposition(graph, node, comp);
    for (int i = 0; i < node->getAttributeCount(); ++i) {
        Attribute* attribute = node->getActiveAttribute(i);
        const AttributeDefinition* definition = attribute ? attribute->definition() : nullptr;
        if (!definition || definition->getCompConnectAttribute().empty())
            continue;
        Attribute* input = attribute->inputAttr();
        if (!input || !dynamic_cast<const CompNode*>(input->getNode()))
            continue;
        graph.disconnectAttributes(input, attribute);
        if (comp)
            graph.connectAttributes(AttributePath(comp->getId(), definition->getCompConnectAttribute()),
                                    attribute->getPath());
    }
}

} // namespace orrery
