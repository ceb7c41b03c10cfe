#include "core/scene/KeptRecords.h"

#include "core/graph/NodeBase.h"
#include "core/scene/s11n/Asset.h"

#include <algorithm>
#include <iterator>

void KeptRecords::clear() {
    *this = KeptRecords();
}

void KeptRecords::forget(const NodeBase* node) {
    extras_.erase(node);
}

void KeptRecords::keepNode(const s11n::Node& record) {
    nodes_.push_back(record);
    nodeIds_.insert(record.nodeId);
}

void KeptRecords::keepAttribute(const NodeBase* node, const std::string& attrId,
                                const s11n::Attribute& record) {
    Extras& extras = extras_[node];
    extras.nodeId = node->getId();
    extras.attributes.insert_or_assign(attrId, record);
}

void KeptRecords::keepAlias(const NodeBase* node, const std::string& originId) {
    Extras& extras = extras_[node];
    extras.nodeId = node->getId();
    extras.alias = originId;
}

void KeptRecords::keepChild(const std::string& parentId, const std::string& childId, size_t index) {
    children_.push_back({parentId, childId, index});
}

void KeptRecords::keepChildren(const std::string& parentId, std::vector<std::string> children) {
    keptParents_.push_back({parentId, std::move(children)});
}

void KeptRecords::keepTagMember(const std::string& tagPath, const std::string& nodeId) {
    tagMembers_.emplace_back(tagPath, nodeId);
}

void KeptRecords::keepConnection(s11n::Connection connection) {
    sources_.insert(connection.from.substr(0, connection.from.find('.')));
    connections_.push_back(std::move(connection));
}

void KeptRecords::keepAsset(s11n::Asset asset) {
    assets_.push_back(std::move(asset));
}

std::unordered_set<std::string> KeptRecords::addNodes(std::vector<s11n::Node>& nodes,
                                                      const std::unordered_set<std::string>& written,
                                                      bool wholeScene) const {
    std::unordered_set<std::string> chosen;
    if (wholeScene) {
        chosen = nodeIds_;
    } else {
        std::unordered_map<std::string, std::string> parents;
        for (const Child& child : children_)
            parents.emplace(child.childId, child.parentId);
        for (const s11n::NodeMeta& parent : keptParents_) {
            for (const std::string& child : parent.children) {
                if (isKeptNode(child))
                    parents.emplace(child, parent.nodeId);
            }
        }
        // A kept node travels with a fragment when its parent does; parents may be kept nodes too.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [child, parent] : parents) {
                if (!chosen.count(child) && (written.count(parent) || chosen.count(parent))) {
                    chosen.insert(child);
                    grew = true;
                }
            }
        }
    }
    for (const s11n::Node& record : nodes_) {
        if (chosen.count(record.nodeId))
            nodes.push_back(record);
    }
    return chosen;
}

void KeptRecords::addToRecord(const NodeBase* node, s11n::Node& record) const {
    const auto found = extras_.find(node);
    // The id guards against a new node made where a forgotten one lay.
    if (found == extras_.end() || found->second.nodeId != record.nodeId)
        return;
    for (const auto& [attrId, attribute] : found->second.attributes)
        record.attributes.emplace(attrId, attribute);
    if (found->second.alias && !record.alias)
        record.alias = found->second.alias;
}

void KeptRecords::addHierarchy(std::vector<s11n::NodeMeta>& meta,
                               const std::unordered_set<std::string>& written,
                               const IdTest& isTopLevel) const {
    for (const Child& child : children_) {
        if (!written.count(child.parentId) || !written.count(child.childId))
            continue;
        auto entry = std::find_if(meta.begin(), meta.end(),
                                  [&child](const s11n::NodeMeta& m) { return m.nodeId == child.parentId; });
        if (entry == meta.end()) {
            meta.push_back({child.parentId, {}});
            entry = std::prev(meta.end());
        }
        const size_t at = std::min(child.index, entry->children.size());
        entry->children.insert(entry->children.begin() + static_cast<std::ptrdiff_t>(at), child.childId);
    }
    for (const s11n::NodeMeta& parent : keptParents_) {
        if (!written.count(parent.nodeId))
            continue;
        s11n::NodeMeta entry{parent.nodeId, {}};
        for (const std::string& child : parent.children) {
            // A node of the scene stays listed while it still sits where loading put it.
            if (written.count(child) && (isKeptNode(child) || isTopLevel(child)))
                entry.children.push_back(child);
        }
        meta.push_back(std::move(entry));
    }
}

void KeptRecords::addConnections(std::vector<s11n::Connection>& connections,
                                 const std::unordered_set<std::string>& written) const {
    for (const s11n::Connection& connection : connections_) {
        const std::string from = connection.from.substr(0, connection.from.find('.'));
        const std::string to = connection.to.substr(0, connection.to.find('.'));
        if (!written.count(from) || !written.count(to))
            continue;
        // A connection made since loading is written once.
        const bool present =
            std::any_of(connections.begin(), connections.end(), [&connection](const auto& other) {
                return other.from == connection.from && other.to == connection.to;
            });
        if (!present)
            connections.push_back(connection);
    }
}

void KeptRecords::addAssets(std::vector<s11n::Asset>& assets, const IdTest& exists) const {
    for (const s11n::Asset& asset : assets_) {
        if (isKeptNode(asset.nodeId) || exists(asset.nodeId))
            assets.push_back(asset);
    }
}

namespace {

s11n::Tag* findTag(std::vector<s11n::Tag>& tags, const std::string& fullPath) {
    for (s11n::Tag& tag : tags) {
        if (tag.fullPath == fullPath)
            return &tag;
        if (s11n::Tag* found = findTag(tag.children, fullPath))
            return found;
    }
    return nullptr;
}

} // namespace

void KeptRecords::addTagMembers(std::vector<s11n::Tag>& tags) const {
    for (const auto& [path, nodeId] : tagMembers_) {
        if (s11n::Tag* tag = findTag(tags, path))
            tag->nodeIds.push_back(nodeId);
    }
}
