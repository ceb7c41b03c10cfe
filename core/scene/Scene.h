#pragma once

#include "core/scene/project/ProjectSettings.h"

#include <memory>
#include <string>
#include <vector>

class CompNode;
class DependencyGraph;
class GraphCallbackDelegate;
class NodeBase;

namespace orrery {
class FilteringManager;
}

// The document of one open scene. It owns the scene's dependency graph, and through it every node, and
// forwards the graph's callback delegate to it.
class Scene {
public:
    explicit Scene(std::unique_ptr<DependencyGraph> graph);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    DependencyGraph* graph() const;
    void setGraphCallbackDelegate(GraphCallbackDelegate* delegate);
    orrery::FilteringManager* filterManager() const;

    // A graph lookup; null when there is no such node.
    NodeBase* getNode(const std::string& id) const;

    // The active composition: the node its id names, null once that node is gone or no composition.
    CompNode* getComp() const;
    std::string getCompId() const;
    void setActiveComp(CompNode* comp);

    orrery::ProjectSettings& getProjectSettings();
    void setProjectSettings(const orrery::ProjectSettings& settings);
    std::string getSceneLocation() const;
    void setSceneLocation(const std::string& location);
    // The id of the node whose "dynamicIndex" is the index of the current render of a dynamic series.
    std::string getDynamicIndexNode() const;

    // The selected nodes, each once, in the order they were selected.
    const std::vector<NodeBase*>& getSelection() const;
    void setSelection(std::vector<NodeBase*> const& nodes);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
