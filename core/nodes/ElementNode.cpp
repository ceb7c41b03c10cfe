#include "core/nodes/ElementNode.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"

namespace {

int elementAttrId(const char* id) {
    return getAttrId(requireDefinition_("element"), id);
}

int hiddenId() {
    static const int id = elementAttrId("hidden");
    return id;
}

int lockedId() {
    static const int id = elementAttrId("locked");
    return id;
}

int niceNameId() {
    static const int id = elementAttrId("niceName");
    return id;
}

int channelsId() {
    static const int id = elementAttrId("channels");
    return id;
}

int hierarchyId() {
    static const int id = elementAttrId("hierarchy");
    return id;
}

} // namespace

ElementNode::~ElementNode() = default;

void ElementNode::reconfigure() {
    clearAttributeCycleCheckCache();
}

bool ElementNode::isHiddenByAttr(InputManager& manager) const {
    return manager.value<bool>(getActiveAttribute(hiddenId()));
}

bool ElementNode::isHiddenByAttr() const {
    return getAttr(hiddenId()).as<bool>();
}

bool ElementNode::isHidden() const {
    return getAttr(hiddenId()).as<bool>();
}

bool ElementNode::isLocked() const {
    if (getAttr(lockedId()).as<bool>())
        return true;
    const auto* parent = dynamic_cast<const ElementNode*>(hierarchy()->getParent());
    return parent && parent->isLocked();
}

bool ElementNode::isUsed(InputManager&) {
    return true;
}

bool ElementNode::isEnabled() const {
    return !getAttr(hiddenId()).as<bool>();
}

std::string ElementNode::niceName() const {
    return getAttr(niceNameId()).as<std::string>();
}

bool ElementNode::showAnimation() const {
    return getAttr(channelsId()).as<bool>();
}

bool ElementNode::showHierarchy() const {
    return getAttr(hierarchyId()).as<bool>();
}
