#include "core/scene/Scene.h"

#include "core/graph/DependencyGraph.h"
#include "core/nodes/CompNode.h"
#include "core/scene/FilteringManager.h"

#include <algorithm>

class Scene::Impl {
public:
    Impl(std::unique_ptr<DependencyGraph> graph, Scene* scene)
        : graph(std::move(graph)), filterManager(std::make_unique<orrery::FilteringManager>(scene)) {}

    GraphCallbackDelegate* graphDelegate = nullptr;
    std::unique_ptr<DependencyGraph> graph;
    std::unique_ptr<orrery::FilteringManager> filterManager;
    std::string activeCompId;
    std::string sceneLocation;
    std::string dynamicIndexNodeId;
    std::vector<NodeBase*> selection;
    orrery::ProjectSettings projectSettings;
};

Scene::Scene(std::unique_ptr<DependencyGraph> graph)
    : impl_(std::make_unique<Impl>(std::move(graph), this)) {}

Scene::~Scene() = default;

DependencyGraph* Scene::graph() const {
    return impl_->graph.get();
}

void Scene::setGraphCallbackDelegate(GraphCallbackDelegate* delegate) {
    impl_->graphDelegate = delegate;
    impl_->graph->setCallbackDelegate(delegate);
}

orrery::FilteringManager* Scene::filterManager() const {
    return impl_->filterManager.get();
}

NodeBase* Scene::getNode(const std::string& id) const {
    return impl_->graph->getNode(id);
}

CompNode* Scene::getComp() const {
    return dynamic_cast<CompNode*>(getNode(impl_->activeCompId));
}

std::string Scene::getCompId() const {
    return impl_->activeCompId;
}

void Scene::setActiveComp(CompNode* comp) {
    impl_->activeCompId = comp->getId();
}

orrery::ProjectSettings& Scene::getProjectSettings() {
    return impl_->projectSettings;
}

void Scene::setProjectSettings(const orrery::ProjectSettings& settings) {
    impl_->projectSettings = settings;
}

std::string Scene::getSceneLocation() const {
    return impl_->sceneLocation;
}

void Scene::setSceneLocation(const std::string& location) {
    impl_->sceneLocation = location;
}

std::string Scene::getDynamicIndexNode() const {
    return impl_->dynamicIndexNodeId;
}

const std::vector<NodeBase*>& Scene::getSelection() const {
    return impl_->selection;
}

void Scene::setSelection(std::vector<NodeBase*> const& nodes) {
    impl_->selection.clear();
    for (NodeBase* node : nodes) {
        if (std::find(impl_->selection.begin(), impl_->selection.end(), node) == impl_->selection.end()) {
            impl_->selection.push_back(node);
        }
    }
}
