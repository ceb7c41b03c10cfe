#include "core/scene/Scene.h"

#include "core/graph/DependencyGraph.h"

class Scene::Impl {
public:
    explicit Impl(std::unique_ptr<DependencyGraph> graph) : graph(std::move(graph)) {}

    GraphCallbackDelegate* graphDelegate = nullptr;
    std::unique_ptr<DependencyGraph> graph;
};

Scene::Scene(std::unique_ptr<DependencyGraph> graph) : impl_(std::make_unique<Impl>(std::move(graph))) {}

Scene::~Scene() = default;

DependencyGraph* Scene::graph() const {
    return impl_->graph.get();
}

void Scene::setGraphCallbackDelegate(GraphCallbackDelegate* delegate) {
    impl_->graphDelegate = delegate;
    impl_->graph->setCallbackDelegate(delegate);
}
