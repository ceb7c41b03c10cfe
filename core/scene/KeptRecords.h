#pragma once

#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/File.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class NodeBase;

// The parts of a loaded scene file that the scene could not apply (nodes of types without a definition,
// attributes their node lacks, connections the graph refused, assets no provider built), kept as
// written so that saving writes them back while what they belong to is still in the scene. Node ids
// are those of the loaded scene where the node was made, and as written for kept nodes.
class KeptRecords {
public:
    using IdTest = std::function<bool(const std::string&)>;

    void clear();
    // Drops what belongs to a node that leaves the scene.
    void forget(const NodeBase* node);

    void keepNode(const s11n::Node& record);
    bool isKeptNode(const std::string& id) const { return nodeIds_.count(id) != 0; }
    // Whether a kept connection comes from the node: an animation curve driving a kept node is in use.
    bool isConnectionSource(const std::string& id) const { return sources_.count(id) != 0; }
    void keepAttribute(const NodeBase* node, const std::string& attrId, const s11n::Attribute& record);
    void keepAlias(const NodeBase* node, const std::string& originId);
    // A kept node at that place among the children of a parent (a node of the scene or a kept node).
    void keepChild(const std::string& parentId, const std::string& childId, size_t index);
    // The children of a kept node: nodes of the scene (which load at the top level) and kept nodes.
    void keepChildren(const std::string& parentId, std::vector<std::string> children);
    void keepTagMember(const std::string& tagPath, const std::string& nodeId);
    void keepConnection(s11n::Connection connection);
    void keepAsset(s11n::Asset asset);

    // Saving. written holds the ids of the node records of the file being filled; a whole scene writes
    // every kept node, a fragment those below its nodes. Returns the ids of the kept nodes written.
    std::unordered_set<std::string> addNodes(std::vector<s11n::Node>& nodes,
                                             const std::unordered_set<std::string>& written,
                                             bool wholeScene) const;
    // The kept attributes the record does not hold, and a kept alias.
    void addToRecord(const NodeBase* node, s11n::Node& record) const;
    // isTopLevel tells whether a node of the scene with that id sits at the top level.
    void addHierarchy(std::vector<s11n::NodeMeta>& meta, const std::unordered_set<std::string>& written,
                      const IdTest& isTopLevel) const;
    void addConnections(std::vector<s11n::Connection>& connections,
                        const std::unordered_set<std::string>& written) const;
    // exists tells whether a node of the scene has that id.
    void addAssets(std::vector<s11n::Asset>& assets, const IdTest& exists) const;
    void addTagMembers(std::vector<s11n::Tag>& tags) const;

private:
    struct Extras {
        std::string nodeId;
        std::map<std::string, s11n::Attribute> attributes;
        std::optional<std::string> alias;
    };
    struct Child {
        std::string parentId;
        std::string childId;
        size_t index;
    };

    std::vector<s11n::Node> nodes_;
    std::unordered_set<std::string> nodeIds_;
    std::unordered_map<const NodeBase*, Extras> extras_;
    std::vector<Child> children_;
    std::vector<s11n::NodeMeta> keptParents_;
    std::vector<std::pair<std::string, std::string>> tagMembers_;
    std::vector<s11n::Connection> connections_;
    std::unordered_set<std::string> sources_;
    std::vector<s11n::Asset> assets_;
};
