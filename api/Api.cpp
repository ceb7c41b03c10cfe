#include "api/Api.h"

#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"

Api::~Api() = default;

NodeBase* Api::getNode(const std::string& id) {
    Scene* current = scene();
    return current ? current->getNode(id) : nullptr;
}

CompNode* Api::getComp() {
    Scene* current = scene();
    return current ? current->getComp() : nullptr;
}

Attribute* Api::getAttribute(const std::string& nodeId, const std::string& attrId) {
    NodeBase* node = getNode(nodeId);
    return node ? node->getActiveAttribute(attrId) : nullptr;
}
