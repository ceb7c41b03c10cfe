#pragma once

#include <string>

// What the dependency graph reports to the layer above it: structural changes, each changed attribute
// and the end of dirty propagation. Texts are valid only during the call.
class GraphCallbackDelegate {
public:
    virtual ~GraphCallbackDelegate() = default;
    virtual void attrChanged(const std::string& nodeId, const std::string& attrId) = 0;
    virtual void attrConnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                               const std::string& targetNodeId, const std::string& targetAttrId) = 0;
    virtual void attrDisconnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                                  const std::string& targetNodeId, const std::string& targetAttrId) = 0;
    virtual void nodeParentChanged(const std::string& nodeId, const std::string& previousParentId) = 0;
    virtual void nodeOrderChanged(const std::string& nodeId, const std::string& referenceId) = 0;
    virtual void nodeAdded(const std::string& nodeId) = 0;
    virtual void nodeRemoved(const std::string& nodeId) = 0;
    virtual void nodeAboutToBeRemoved(const std::string& nodeId) = 0;
    virtual void dirtyPropagationFinished() = 0;
};
