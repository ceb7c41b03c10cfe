#pragma once

#include "core/scene/SelectablePath.h"
#include "core/scene/project/ProjectSettings.h"
#include "core/values/Color.h"
#include "core/values/Num.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AssetManager;
class Attribute;
class CompNode;
class DependencyGraph;
class GraphCallbackDelegate;
class INamedPathHelper;
class NodeBase;
class SceneCallbackDelegate;
struct SceneLoadReport;

namespace s11n {
struct File;
enum class SerializeAction : int;
} // namespace s11n

namespace orrery {
class FilteringManager;
class ISerializer;
class IShaderProvider;
class ITextureProvider;
class Tag;
enum class SelectionType : int32_t;
} // namespace orrery

// The document of one open scene. It owns the dependency graph (and through it every node), the asset
// manager, the shader and texture providers and the filtering manager; it keeps the default nodes, the
// compositions, the selection, the tags and the project settings, and turns itself into scene-file
// records and back. Opening or creating a scene clears and reuses the same object.
class Scene {
public:
    using KeyframeSelection = std::pair<const Attribute*, std::string>;
    using CVSelection = std::pair<std::string, SelectablePath>;

    Scene(std::unique_ptr<DependencyGraph> graph, std::unique_ptr<AssetManager> assetManager);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Owned services.
    DependencyGraph* graph() const;
    AssetManager* assetManager() const;
    orrery::FilteringManager* filterManager() const;
    void setGraphCallbackDelegate(GraphCallbackDelegate* delegate);
    void setSceneCallbackDelegate(SceneCallbackDelegate* delegate);
    void setShaderProvider(std::unique_ptr<orrery::IShaderProvider> provider);
    orrery::IShaderProvider* getShaderProvider() const;
    void setTextureProvider(std::unique_ptr<orrery::ITextureProvider> provider);
    orrery::ITextureProvider* getTextureProvider() const;

    // Nodes.
    NodeBase* getNode(const std::string& id) const;
    // The node's active attribute of that id; null when either is missing.
    Attribute* getAttr(const std::string& nodeId, const std::string& attrId) const;
    // The node's final id; empty for a null node.
    std::string addNode(std::unique_ptr<NodeBase> node);
    // Built from the type's definition; null with a debug line for a type without one.
    NodeBase* createNode(const std::string& type, const std::string& id);
    std::unique_ptr<NodeBase> takeNode(const std::string& id);
    // A copy of the one node (not its children, connections or tags) first under the same parent,
    // named after it with " Copy"; the new id, empty when the node is missing.
    std::string duplicateNode(const std::string& id);
    // An empty parent id means the top level; colour swatches always go to the scene palette.
    void parentNode(const std::string& childId, const std::string& parentId, bool callWillParent,
                    bool rebindComposition);
    void reorderNode(const std::string& id, const std::string& siblingId);
    void setNodeName(const std::string& id, const std::string& name);
    std::string getNodeName(const std::string& id) const;
    int getNodeTypeCount(const std::string& type) const;
    // Whether the id is one of the five fixed ids of the default nodes.
    bool isSceneRootNode(const std::string& id) const;

    // Compositions.
    CompNode* getComp() const;
    CompNode* getComp(const std::string& id) const;
    std::string getCompId() const;
    // Null leaves no composition active, as before the first one is made.
    void setActiveComp(CompNode* comp);
    std::set<std::string> compKeys() const;
    std::string parentCompForNode(const std::string& id) const;
    // Clears the scene and sets up the default nodes and one composition with these settings; the
    // start-transparent flag is not used.
    void setupNewScene(num2<int> resolution, num2<int> frameRange, double frameRate, bool startTransparent,
                       short gammaMode, Color backgroundColor);

    // Project, location and flags.
    orrery::ProjectSettings& getProjectSettings();
    void setProjectSettings(const orrery::ProjectSettings& settings);
    std::string getProjectRoot() const;
    void setProjectRoot(const std::string& root);
    bool hasProjectSettings() const;
    std::string getSceneLocation() const;
    void setSceneLocation(const std::string& location);
    std::string getSceneAssetsNode() const;
    std::string getScenePaletteNode() const;
    std::string getRenderQueueNode() const;
    std::string getDynamicIndexNode() const;
    uint32_t getSessionId() const;
    void setSceneWasConverted();
    bool sceneWasConverted() const;

    // Selection.
    const std::vector<NodeBase*>& getSelection() const;
    // Each node once, in the given order.
    void setSelection(std::vector<NodeBase*> const& nodes);
    void clearSelection();
    void deselectNode(NodeBase* node);
    const std::vector<const Attribute*>& getSelectedAttributes() const;
    void selectAttribute(const Attribute* attribute);
    void deselectAttribute(const Attribute* attribute);
    void setSelectedAttributes(std::vector<const Attribute*> attributes);
    void clearSelectedAttributes();
    const std::vector<KeyframeSelection>& getSelectedKeyframes() const;
    void selectKeyframe(KeyframeSelection keyframe);
    void deselectKeyframe(KeyframeSelection keyframe);
    void setSelectedKeyframes(std::vector<KeyframeSelection> keyframes);
    void clearSelectedKeyframes();
    // The node's entry, appended empty when it has none.
    const CVSelection& getSelectedCVs(const std::string& nodeId);
    const std::vector<CVSelection>& getAllSelectedCVs() const;
    void selectCV(const std::string& nodeId, unsigned long pointId, orrery::SelectionType type);
    // Clears only the point's own flag.
    void deselectCV(const std::string& nodeId, unsigned long pointId);
    void setSelectedCVs(const std::string& nodeId, SelectablePath path);
    // Clears every flag of the node's points; the points stay.
    void clearSelectedCVs(const std::string& nodeId);
    void clearAllCVs();
    const std::vector<const orrery::Tag*>& getSelectedTags() const;
    void selectTag(const orrery::Tag* tag);
    void deselectTag(const orrery::Tag* tag);
    void setSelectedTags(std::vector<const orrery::Tag*> tags);
    void clearSelectedTags();
    // The clean-up steps when a node leaves the scene.
    void deselectAttributesOfNode(NodeBase* node);
    void deselectKeyframesOfNode(NodeBase* node);
    void removeAllTagsFromNode(NodeBase* node);

    // Tags.
    orrery::Tag* addTag(std::unique_ptr<orrery::Tag> tag);
    // The tag of that full path when there is one, else a new tag of the name under the parent.
    orrery::Tag* createTag(const std::string& fullPath, const std::string& name, orrery::Tag* parent);
    orrery::Tag* getTag(const std::string& fullPath) const;
    std::vector<orrery::Tag*> getTags() const;
    // Untags its nodes and hands it over; its children stay in the scene.
    std::unique_ptr<orrery::Tag> takeTag(orrery::Tag* tag);
    void clearTag(orrery::Tag* tag, bool recursive);
    // True when the tag is new on the node.
    bool addTagToNode(orrery::Tag* tag, NodeBase* node);
    bool subtractTagFromNode(orrery::Tag* tag, NodeBase* node);
    std::vector<orrery::Tag*> getTagsForNode(NodeBase* node) const;
    std::vector<NodeBase*> getNodesForTag(orrery::Tag* tag) const;

    // Scene files.
    s11n::File serialize();
    // The nodes with their descendants and the animation curves (with collectAllInputs every node)
    // feeding them; all assets and tags of the scene.
    s11n::File serializeNodes(const std::vector<NodeBase*>& nodes, s11n::SerializeAction action,
                              bool collectAllInputs);
    s11n::File serializeSelectionToString(s11n::SerializeAction action);
    // Replaces the scene's contents with the record, migrated in place first. A version that does not
    // parse is refused with an error line before anything changes: false. What cannot be applied is kept
    // for saving and described in the load report.
    bool setupFromFile(s11n::File& file);
    void loadAssets(const s11n::File& file, const std::map<std::string, std::string>& idMap,
                    const INamedPathHelper& helper);
    void addSerializer(orrery::ISerializer* serializer);
    void removeSerializer(orrery::ISerializer* serializer);
    // What the last loaded file held that could not be applied.
    const SceneLoadReport& getLoadReport() const;

    // Brings the records of an older file to the current format, once per record.
    static void preprocessFile(s11n::File& file);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

namespace orrery {

// The ids of the selected nodes, in selection order.
std::vector<std::string> getSelectedNodeIds(Scene* scene);

} // namespace orrery
