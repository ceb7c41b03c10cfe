#include "api/AttributeAccess.h"

#include "api/Api.h"
#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributePath.h"
#include "core/graph/NodeBase.h"

#include <spdlog/spdlog.h>

namespace orrery {
namespace {

void logMissing(const std::string& what, const std::string& nodeId, const std::string& attrId) {
    spdlog::debug("{}: Attribute doesn't exist {}", what, AttributePath(nodeId, attrId).toString());
}

Attribute* findAttribute(Api* api, const std::string& nodeId, const std::string& attrId, const char* what) {
    Attribute* attribute = api->getAttribute(nodeId, attrId);
    if (!attribute)
        logMissing(what, nodeId, attrId);
    return attribute;
}

// Direct lookup first; otherwise the path is split after a segment that names an attribute fed by a
// sub-node, and the rest is looked up on that sub-node.
Attribute* scriptingAttribute(const NodeBase* node, const std::string& path) {
    if (Attribute* direct = node->getActiveAttribute(path))
        return direct;
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        const Attribute* link = node->getActiveAttribute(path.substr(0, dot));
        const NodeBase* subnode = link ? link->inputNode() : nullptr;
        if (!subnode)
            continue;
        if (Attribute* found = scriptingAttribute(subnode, path.substr(dot + 1)))
            return found;
    }
    return nullptr;
}

} // namespace

void setAttr(Api* api, const std::string& nodeId, const std::string& attrId, Var value) {
    if (Attribute* attribute = findAttribute(api, nodeId, attrId, "Set Attr"))
        attribute->setValue(value);
}

void setAttr(Api* api, const NodeBase* node, const std::string& attrId, Var value) {
    if (!node) {
        logMissing("Set Attr", "", attrId);
        return;
    }
    setAttr(api, node->getId(), attrId, std::move(value));
}

void setAttr(Api* api, const AttributePath& path, Var value) {
    setAttr(api, path.nodeId, path.attrId, std::move(value));
}

void setAttr(Api* api, Attribute* attribute, Var value) {
    if (attribute)
        attribute->setValue(value);
}

const Var& getAttr(Api* api, const std::string& nodeId, const std::string& attrId) {
    static const Var none;
    Attribute* attribute = findAttribute(api, nodeId, attrId, "Get Attr");
    return attribute ? attribute->getValue() : none;
}

Var getAttr(Api* api, const std::string& nodeId, const std::string& attrId, int frame) {
    Attribute* attribute = findAttribute(api, nodeId, attrId, "Get Attr");
    if (!attribute)
        return {};
    if (auto* curve = dynamic_cast<AnimationCurveBase*>(attribute->inputNode()))
        return curve->remoteCompute(frame, AnimationCurveBase::SamplingMode{0}, false);
    return attribute->getValue();
}

Attribute* getScriptingAttr(Api* api, const std::string& nodeId, const std::string& path) {
    const NodeBase* node = api->getNode(nodeId);
    return node ? scriptingAttribute(node, path) : nullptr;
}

} // namespace orrery
