#include "core/scene/Scene.h"

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/IShaderProvider.h"
#include "core/nodes/ITextureProvider.h"
#include "core/scene/CompositionRewiring.h"
#include "core/scene/FilteringManager.h"
#include "core/scene/SceneCallbackDelegate.h"
#include "core/scene/SceneImpl.h"
#include "core/scene/Tag.h"
#include "core/scene/assets/AssetManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

uint32_t makeRandomSessionId() {
    std::random_device device;
    std::mt19937 generator(device());
    return std::uniform_int_distribution<uint32_t>(0, std::numeric_limits<uint32_t>::max())(generator);
}

// The node, its descendants and the animation curves feeding any of them, each once.
std::vector<NodeBase*> nodesToRebind(NodeBase* child) {
    std::vector<NodeBase*> nodes{child};
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (NodeBase* descendant : nodes[i]->hierarchy()->getChildNodes())
            nodes.push_back(descendant);
    }
    const size_t subtree = nodes.size();
    for (size_t i = 0; i < subtree; ++i) {
        for (Attribute* input : nodes[i]->getInConnectedAttributes()) {
            NodeBase* source = input->inputNode();
            if (dynamic_cast<AnimationCurveBase*>(source) &&
                std::find(nodes.begin(), nodes.end(), source) == nodes.end())
                nodes.push_back(source);
        }
    }
    return nodes;
}

} // namespace

Scene::Impl::Impl(Scene* owner, std::unique_ptr<DependencyGraph> graph,
                  std::unique_ptr<AssetManager> assetManager)
    : owner(owner), graph(std::move(graph)), assetManager(std::move(assetManager)),
      filterManager(std::make_unique<orrery::FilteringManager>(owner)),
      rootNodeIds{"asset#1", "paletteContainer#1", "colorArray#1", "renderQueue#1", "dynamicIndexManager#1"} {
}

Scene::Impl::~Impl() = default;

void Scene::Impl::clear() {
    compositions.clear();
    graph->reset();
    selection.clear();
    selectionSet.clear();
    selectedKeyframes.clear();
    selectedAttributes.clear();
    selectedCVs.clear();
    selectedTags.clear();
    assetManager->clear();
    tagNodes.clear();
    nodeTags.clear();
    tagStore.clear();
    sceneLocation.clear();
    activeCompId.clear();
    scenePaletteNodeId.clear();
    sceneAssetsNodeId.clear();
    renderQueueNodeId.clear();
    dynamicIndexNodeId.clear();
    sessionId = makeRandomSessionId();
    converted = false;
    kept.clear();
    loadReport = SceneLoadReport();
}

NodeBase* Scene::Impl::findOrCreateTopLevel(const std::string& type) {
    for (NodeBase* node : graph->topLevelNodes()) {
        if (node->getType() == type)
            return node;
    }
    return owner->createNode(type, "");
}

void Scene::Impl::createDefaultNodes() {
    if (NodeBase* assets = findOrCreateTopLevel("asset"))
        sceneAssetsNodeId = assets->getId();
    if (NodeBase* container = findOrCreateTopLevel("paletteContainer")) {
        for (NodeBase* child : container->hierarchy()->getChildNodes()) {
            if (child->getType() == "colorArray") {
                scenePaletteNodeId = child->getId();
                break;
            }
        }
        if (scenePaletteNodeId.empty()) {
            if (NodeBase* palette = owner->createNode("colorArray", "")) {
                const std::string id = palette->getId();
                owner->parentNode(id, container->getId(), false, false);
                owner->setNodeName(id, "Default Scene Palette");
                scenePaletteNodeId = id;
            }
        }
    }
    if (NodeBase* queue = findOrCreateTopLevel("renderQueue"))
        renderQueueNodeId = queue->getId();
    if (NodeBase* manager = findOrCreateTopLevel("dynamicIndexManager")) {
        manager->setAttr("niceName", Var(std::string("Render Manager")));
        dynamicIndexNodeId = manager->getId();
    }
}

void Scene::Impl::ensureComposition() {
    if (!compositions.empty()) {
        if (activeCompId.empty())
            activeCompId = (*compositions.begin())->getId();
        return;
    }
    NodeBase* comp = owner->createNode("compNode", "");
    if (!comp) {
        spdlog::debug("Error: Could not create a compNode! Aborting.");
        std::abort();
    }
    activeCompId = comp->getId();
    owner->setNodeName(activeCompId, "Composition 1");
    owner->parentNode(activeCompId, sceneAssetsNodeId, false, false);
}

Scene::Scene(std::unique_ptr<DependencyGraph> graph, std::unique_ptr<AssetManager> assetManager)
    : impl_(std::make_unique<Impl>(this, std::move(graph), std::move(assetManager))) {}

Scene::~Scene() = default;

DependencyGraph* Scene::graph() const {
    return impl_->graph.get();
}

AssetManager* Scene::assetManager() const {
    return impl_->assetManager.get();
}

orrery::FilteringManager* Scene::filterManager() const {
    return impl_->filterManager.get();
}

void Scene::setGraphCallbackDelegate(GraphCallbackDelegate* delegate) {
    impl_->graphDelegate = delegate;
    impl_->graph->setCallbackDelegate(delegate);
}

void Scene::setSceneCallbackDelegate(SceneCallbackDelegate* delegate) {
    impl_->sceneDelegate = delegate;
}

void Scene::setShaderProvider(std::unique_ptr<orrery::IShaderProvider> provider) {
    impl_->shaderProvider = std::move(provider);
}

orrery::IShaderProvider* Scene::getShaderProvider() const {
    return impl_->shaderProvider.get();
}

void Scene::setTextureProvider(std::unique_ptr<orrery::ITextureProvider> provider) {
    impl_->textureProvider = std::move(provider);
}

orrery::ITextureProvider* Scene::getTextureProvider() const {
    return impl_->textureProvider.get();
}

NodeBase* Scene::getNode(const std::string& id) const {
    return impl_->graph->getNode(id);
}

Attribute* Scene::getAttr(const std::string& nodeId, const std::string& attrId) const {
    NodeBase* node = getNode(nodeId);
    return node ? node->getActiveAttribute(attrId) : nullptr;
}

std::string Scene::addNode(std::unique_ptr<NodeBase> node) {
    if (!node)
        return {};
    NodeBase* added = node.get();
    impl_->graph->addNode(std::move(node));
    const std::string id = added->getId();
    if (added->getType() == "compNode") {
        if (auto* comp = dynamic_cast<CompNode*>(added)) {
            impl_->compositions.insert(comp);
            if (impl_->sceneDelegate)
                impl_->sceneDelegate->compCreated(id);
        }
    }
    return id;
}

NodeBase* Scene::createNode(const std::string& type, const std::string& id) {
    const NodeRegistry* registry = NodeRegistry::instance();
    const NodeDefinition* definition = registry ? registry->definition(type) : nullptr;
    if (!definition) {
        spdlog::debug("Could not create a node of type: {}.", type);
        return nullptr;
    }
    std::unique_ptr<NodeBase> node = definition->create();
    node->setId(id);
    NodeBase* created = node.get();
    addNode(std::move(node));
    return created;
}

std::unique_ptr<NodeBase> Scene::takeNode(const std::string& id) {
    std::unique_ptr<NodeBase> node = impl_->graph->takeNode(id);
    if (!node)
        return nullptr;
    deselectAttributesOfNode(node.get());
    clearSelectedCVs(node->getId());
    deselectKeyframesOfNode(node.get());
    removeAllTagsFromNode(node.get());
    deselectNode(node.get());
    if (node->getType() == "compNode") {
        impl_->compositions.erase(dynamic_cast<CompNode*>(node.get()));
        if (impl_->sceneDelegate)
            impl_->sceneDelegate->compRemoved(id);
    }
    impl_->kept.forget(node.get());
    if (impl_->sceneDelegate)
        impl_->sceneDelegate->nodeTaken();
    return node;
}

std::string Scene::duplicateNode(const std::string& id) {
    NodeBase* source = getNode(id);
    if (!source) {
        spdlog::debug("Error: Can't duplicate node '{}'. It doesn't exist.", id);
        return {};
    }
    DependencyGraph& graph = *impl_->graph;
    graph.aquireLock();
    NodeBase* copy = createNode(source->getType(), "");
    if (!copy) {
        graph.releaseLock();
        return {};
    }
    source->copy(copy);
    const std::string copyId = copy->getId();
    parentNode(copyId, source->hierarchy()->getParentId(), true, true);
    std::string name = orrery::getNiceName(source);
    static const std::string suffix = " Copy";
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        name += suffix;
    setNodeName(copyId, name);
    graph.releaseLock();
    return copyId;
}

void Scene::parentNode(const std::string& childId, const std::string& parentId, bool callWillParent,
                       bool rebindComposition) {
    NodeBase* child = getNode(childId);
    if (!child) {
        spdlog::debug("Can't parent non-existing node: {}.", childId);
        return;
    }
    std::string newParentId = parentId;
    if (child->getType() == "colorSwatch" && !impl_->scenePaletteNodeId.empty())
        newParentId = impl_->scenePaletteNodeId;
    NodeBase* parent = getNode(newParentId);
    if (!parent && !newParentId.empty()) {
        spdlog::debug("Can't parent '{}' under '{}'. Parent doesn't exist.", childId, newParentId);
        return;
    }
    if (parent && (parent == child || parent->hierarchy()->hasParent(child))) {
        spdlog::debug("Can't parent node under itself: {}", childId);
        return;
    }
    DependencyGraph& graph = *impl_->graph;
    graph.aquireLock();
    if (callWillParent)
        child->willParentUnder(parent);
    NodeBase* oldParent = child->hierarchy()->getParent();
    graph.parentNode(child, parent);
    if (rebindComposition) {
        NodeBase* comp = orrery::findParentComp(child, false);
        for (NodeBase* node : nodesToRebind(child))
            orrery::rewireNodeToComposition(graph, node, comp);
    }
    if (oldParent)
        oldParent->didRemoveChild(child);
    if (parent)
        parent->didAddChild(child);
    graph.releaseLock();
}

void Scene::reorderNode(const std::string& id, const std::string& siblingId) {
    NodeBase* node = getNode(id);
    NodeBase* sibling = getNode(siblingId);
    if (!node || (!sibling && !siblingId.empty())) {
        spdlog::debug("Error: Can't reorder non existing nodes: {} or {}", id, siblingId);
        return;
    }
    impl_->graph->reorderNode(node, sibling);
}

void Scene::setNodeName(const std::string& id, const std::string& name) {
    NodeBase* node = getNode(id);
    if (!node)
        return;
    orrery::setNiceName(node, name);
    if (impl_->sceneDelegate)
        impl_->sceneDelegate->nodeRenamed(id);
    NodeBase* parent = node->hierarchy()->getParent();
    if (parent && parent->getType() == "schedulingGroup")
        parent->setAttr("needUpdate", Var(true));
}

std::string Scene::getNodeName(const std::string& id) const {
    const NodeBase* node = getNode(id);
    return node ? orrery::getNiceName(node) : std::string();
}

int Scene::getNodeTypeCount(const std::string& type) const {
    return impl_->graph->getNodeTypeCount(type);
}

bool Scene::isSceneRootNode(const std::string& id) const {
    const std::vector<std::string>& ids = impl_->rootNodeIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

CompNode* Scene::getComp() const {
    return getComp(impl_->activeCompId);
}

CompNode* Scene::getComp(const std::string& id) const {
    return dynamic_cast<CompNode*>(getNode(id));
}

std::string Scene::getCompId() const {
    return impl_->activeCompId;
}

void Scene::setActiveComp(CompNode* comp) {
    impl_->activeCompId = comp ? comp->getId() : std::string();
}

std::set<std::string> Scene::compKeys() const {
    std::set<std::string> keys;
    for (const CompNode* comp : impl_->compositions)
        keys.insert(comp->getId());
    return keys;
}

std::string Scene::parentCompForNode(const std::string& id) const {
    const CompNode* comp = orrery::findParentComp(getNode(id), false);
    return comp ? comp->getId() : std::string();
}

void Scene::setupNewScene(num2<int> resolution, num2<int> frameRange, double frameRate, bool, short gammaMode,
                          Color backgroundColor) {
    impl_->clear();
    impl_->createDefaultNodes();
    impl_->ensureComposition();
    CompNode* comp = getComp();
    if (!comp)
        return;
    if (gammaMode == 1)
        comp->setLinearGamma();
    comp->setResolution(resolution);
    comp->setRange(frameRange);
    comp->setFrameRate(frameRate);
    comp->setBackgroundColor(backgroundColor);
}

orrery::ProjectSettings& Scene::getProjectSettings() {
    return impl_->projectSettings;
}

void Scene::setProjectSettings(const orrery::ProjectSettings& settings) {
    impl_->projectSettings = settings;
}

std::string Scene::getProjectRoot() const {
    return impl_->projectSettings.projectRoot;
}

void Scene::setProjectRoot(const std::string& root) {
    impl_->projectSettings.projectRoot = root;
}

bool Scene::hasProjectSettings() const {
    return !impl_->projectSettings.projectRoot.empty();
}

std::string Scene::getSceneLocation() const {
    return impl_->sceneLocation;
}

void Scene::setSceneLocation(const std::string& location) {
    impl_->sceneLocation = location;
}

std::string Scene::getSceneAssetsNode() const {
    return impl_->sceneAssetsNodeId;
}

std::string Scene::getScenePaletteNode() const {
    return impl_->scenePaletteNodeId;
}

std::string Scene::getRenderQueueNode() const {
    return impl_->renderQueueNodeId;
}

std::string Scene::getDynamicIndexNode() const {
    return impl_->dynamicIndexNodeId;
}

uint32_t Scene::getSessionId() const {
    return impl_->sessionId;
}

void Scene::setSceneWasConverted() {
    impl_->converted = true;
}

bool Scene::sceneWasConverted() const {
    return impl_->converted;
}
