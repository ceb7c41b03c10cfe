#include "core/scene/definitions/NodeAttrInfo.h"

namespace orrery {

NodeAttrInfo::NodeAttrInfo(const AttributePath& path) : attrId_(path.attrId), nodeId_(path.nodeId) {}

NodeAttrInfo::NodeAttrInfo(const std::string& nodeId) : nodeId_(nodeId) {}

void NodeAttrInfo::setPath(const AttributePath& path) {
    attrId_ = path.attrId;
    nodeId_ = path.nodeId;
}

void NodeAttrInfo::setNodeId(const std::string& nodeId) {
    nodeId_ = nodeId;
}

void NodeAttrInfo::setAttrId(const std::string& attrId) {
    attrId_ = attrId;
}

AttributePath NodeAttrInfo::getPath() const {
    return AttributePath(nodeId_, attrId_);
}

} // namespace orrery
