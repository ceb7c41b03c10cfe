#include "core/graph/AttributePath.h"

AttributePath::AttributePath(const std::string& nodeId, const std::string& attrId)
    : nodeId(nodeId), attrId(attrId) {}

AttributePath::AttributePath(const std::string& text) {
    const size_t dot = text.find('.');
    nodeId = text.substr(0, dot);
    if (dot != std::string::npos)
        attrId = text.substr(dot + 1);
}

std::string AttributePath::toString() const {
    return nodeId + "." + attrId;
}
