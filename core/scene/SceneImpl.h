#pragma once

#include "core/scene/KeptRecords.h"
#include "core/scene/Scene.h"
#include "core/scene/SceneLoadReport.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class INamedPathHelper;

// The node ids that one save leaves out; it lives as long as the save.
struct SaveHelper {
    std::set<std::string> excluded;
};

// The scene's private record. Members are destroyed in reverse order, so the graph goes last, after the
// asset manager, the providers and everything that points at nodes.
class Scene::Impl {
public:
    Impl(Scene* owner, std::unique_ptr<DependencyGraph> graph, std::unique_ptr<AssetManager> assetManager);
    ~Impl();

    // Empties the scene: compositions, nodes, selection, assets, tags, ids, kept records; a new session.
    void clear();
    // Finds or makes the five default nodes and keeps their ids.
    void createDefaultNodes();
    // Makes sure there is a composition and that one is active.
    void ensureComposition();
    NodeBase* findOrCreateTopLevel(const std::string& type);

    // The shared part of serialize and serializeNodes.
    void fillRecords(s11n::File& file, const std::set<NodeBase*>& nodes, const INamedPathHelper& helper,
                     SaveHelper& save, bool wholeScene);
    // Every asset of the manager, and the kept asset records of nodes the save writes.
    void saveAssets(s11n::File& file, const INamedPathHelper* helper, const std::set<std::string>& excluded);
    void saveTags(s11n::File& file, const std::set<std::string>& excluded) const;
    void applyVersionFixes(const std::string& version);
    void reportKeptRecords() const;

    Scene* owner;
    GraphCallbackDelegate* graphDelegate = nullptr;
    SceneCallbackDelegate* sceneDelegate = nullptr;
    std::unique_ptr<DependencyGraph> graph;
    std::unique_ptr<AssetManager> assetManager;
    std::unique_ptr<orrery::IShaderProvider> shaderProvider;
    std::unique_ptr<orrery::ITextureProvider> textureProvider;
    std::unique_ptr<orrery::FilteringManager> filterManager;
    std::unordered_set<CompNode*> compositions;
    std::unordered_set<orrery::ISerializer*> serializers;
    std::string activeCompId;
    std::string scenePaletteNodeId;
    std::string sceneLocation;
    std::string sceneAssetsNodeId;
    std::string renderQueueNodeId;
    std::string dynamicIndexNodeId;
    std::vector<const Attribute*> selectedAttributes;
    std::vector<KeyframeSelection> selectedKeyframes;
    std::vector<CVSelection> selectedCVs;
    std::vector<const orrery::Tag*> selectedTags;
    std::vector<std::unique_ptr<orrery::Tag>> tagStore;
    std::unordered_map<orrery::Tag*, std::vector<NodeBase*>> tagNodes;
    std::unordered_map<NodeBase*, std::vector<orrery::Tag*>> nodeTags;
    std::vector<NodeBase*> selection;
    std::unordered_set<NodeBase*> selectionSet;
    const std::vector<std::string> rootNodeIds;
    orrery::ProjectSettings projectSettings;
    uint32_t sessionId = 0;
    bool converted = false;
    std::weak_ptr<SaveHelper> currentSave;
    KeptRecords kept;
    SceneLoadReport loadReport;
};
