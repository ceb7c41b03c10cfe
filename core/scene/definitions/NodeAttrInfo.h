#pragma once

#include "core/graph/AttributePath.h"

#include <string>

namespace orrery {

// Names a node, or one attribute of a node, by id: what an editor row stands for. An empty attribute id
// stands for the node itself.
class NodeAttrInfo {
public:
    NodeAttrInfo(const AttributePath& path);
    NodeAttrInfo(const std::string& nodeId);

    void setPath(const AttributePath& path);
    void setNodeId(const std::string& nodeId);
    void setAttrId(const std::string& attrId);
    AttributePath getPath() const;
    const std::string& getNodeId() const { return nodeId_; }
    const std::string& getAttrId() const { return attrId_; }
    bool hasAttrId() const { return !attrId_.empty(); }

private:
    // The dotted id of the attribute ("position.x").
    std::string attrId_;
    std::string nodeId_;
};

} // namespace orrery
