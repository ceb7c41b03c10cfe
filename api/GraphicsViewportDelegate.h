#pragma once

#include <string>

// What a viewport implements to hear from the signal hub (CallbackManager::addViewportDelegate). Every
// notice does nothing unless overridden.
class GraphicsViewportDelegate {
public:
    virtual ~GraphicsViewportDelegate() = default;
    // A batch of graph changes has been reported.
    virtual void dirtyPropagationFinished() {}
    virtual void compositionChanged() {}
    virtual void nodeAdded(const std::string& id) {}
    // The node still exists.
    virtual void willRemoveNode(const std::string& id) {}
};
