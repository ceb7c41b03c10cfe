#pragma once

#include <string>

// How the scene tells the application about its own events; installed by the application.
class SceneCallbackDelegate {
public:
    virtual ~SceneCallbackDelegate() = default;
    virtual void nodeRenamed(const std::string& nodeId) = 0;
    virtual void compCreated(const std::string& nodeId) = 0;
    virtual void compRemoved(const std::string& nodeId) = 0;
    // After each asset of a loaded file was made and bound: its record's index and the record count.
    virtual void assetLoaded(int index, int count) = 0;
    virtual void nodeTaken() = 0;
};
