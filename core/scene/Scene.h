#pragma once

#include <memory>

class DependencyGraph;
class GraphCallbackDelegate;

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

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
