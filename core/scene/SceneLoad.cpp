#include "core/graph/Attribute.h"
#include "core/graph/ControlCenter.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/AssetNode.h"
#include "core/nodes/CompNode.h"
#include "core/scene/ISerializer.h"
#include "core/scene/NamedPathHelper.h"
#include "core/scene/SceneCallbackDelegate.h"
#include "core/scene/SceneImpl.h"
#include "core/scene/Tag.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/DeserializationFixes.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/LoadNode.h"
#include "core/scene/s11n/Migration.h"
#include "core/scene/s11n/Version.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <numeric>

namespace {

using IdMap = std::map<std::string, std::string>;

// The node's id in the scene; empty for an id the file's nodes did not make.
std::string mapped(const IdMap& ids, const std::string& id) {
    const auto found = ids.find(id);
    return found == ids.end() ? std::string() : found->second;
}

int total(const std::map<std::string, int>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

// "name (count), ..." in name order.
std::string countedNames(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ", ") + name + " (" + std::to_string(count) + ")";
    return text;
}

} // namespace

void Scene::preprocessFile(s11n::File& file) {
    orrery::migrateFile(file);
}

bool Scene::setupFromFile(s11n::File& file) {
    const std::optional<s11n::Version> version = s11n::parseVersionString(file.version);
    // A damaged version would run every migration step over records that may be current.
    if (!file.version.empty() && !version) {
        spdlog::error("Can't load scene file: its version '{}' is not a valid version.", file.version);
        return false;
    }
    Impl& d = *impl_;
    d.clear();
    if (version && *version > *s11n::parseVersionString(s11n::currentVersion)) {
        d.loadReport.newerVersion = true;
        d.loadReport.version = file.version;
        spdlog::warn(
            "Scene file version {} is newer than {}: what this version does not know is kept as written.",
            file.version, s11n::currentVersion);
    }
    preprocessFile(file);

    IdMap ids;
    IdMap aliases;
    DependencyGraph& graph = *d.graph;
    graph.incReconfigureLock();
    graph.aquireLock();
    d.createDefaultNodes();
    // Root records are read with the helper too: saving wrote their paths against it.
    const NamedPathHelper helper(d.projectSettings);
    const auto load = [&](const s11n::Node& record, NodeBase* node) {
        s11n::loadNode(record, node, &helper);
        for (const auto& [attrId, attribute] : record.attributes) {
            if (!node->getNodeAttribute(attrId)) {
                d.kept.keepAttribute(node, attrId, attribute);
                ++d.loadReport.unknownAttributes[record.nodeType + "." + attrId];
            }
        }
    };
    const auto keep = [&](const s11n::Node& record) {
        // Written back beside the node that holds its id, the record would be a second node of that id.
        if (graph.getNode(record.nodeId) || d.kept.isKeptNode(record.nodeId)) {
            spdlog::error("Can't keep node record '{}' of type '{}': another node has its id.", record.nodeId,
                          record.nodeType);
            return;
        }
        d.kept.keepNode(record);
        // New nodes must not take the id the kept record holds.
        graph.raiseTypeCounter(record.nodeId.substr(0, record.nodeId.find('#')), record.nodeId);
        ++d.loadReport.unknownNodeTypes[record.nodeType];
    };
    for (const s11n::Node& record : file.nodes) {
        if (!isSceneRootNode(record.nodeId))
            continue;
        NodeBase* node = getNode(record.nodeId);
        if (!node)
            node = createNode(record.nodeType, record.nodeId);
        if (!node) {
            keep(record);
            continue;
        }
        load(record, node);
        ids[record.nodeId] = record.nodeId;
    }
    for (const s11n::Node& record : file.nodes) {
        if (isSceneRootNode(record.nodeId))
            continue;
        // A kept record holds its id already: the node takes a new one.
        NodeBase* node = createNode(record.nodeType, d.kept.isKeptNode(record.nodeId) ? "" : record.nodeId);
        if (!node) {
            keep(record);
            continue;
        }
        load(record, node);
        if (record.alias)
            aliases[record.nodeId] = *record.alias;
        ids[record.nodeId] = node->getId();
    }
    d.ensureComposition();

    for (const auto& [id, originId] : aliases) {
        NodeBase* node = getNode(id);
        if (NodeBase* origin = getNode(originId); node && origin)
            node->setAliasOrigin(origin);
        else if (node && d.kept.isKeptNode(originId))
            d.kept.keepAlias(node, originId);
    }

    for (const s11n::NodeMeta& meta : file.nodeMeta) {
        const std::string parentId = mapped(ids, meta.nodeId);
        const bool keptParent = parentId.empty() && d.kept.isKeptNode(meta.nodeId);
        std::vector<std::string> keptChildren;
        for (size_t i = 0; i < meta.children.size(); ++i) {
            const std::string& child = meta.children[i];
            const std::string childId = mapped(ids, child);
            if (keptParent && (!childId.empty() || d.kept.isKeptNode(child)))
                keptChildren.push_back(childId.empty() ? child : childId);
            else if (childId.empty() && !parentId.empty() && d.kept.isKeptNode(child))
                d.kept.keepChild(parentId, child, i);
        }
        if (keptParent)
            d.kept.keepChildren(meta.nodeId, std::move(keptChildren));
        for (auto child = meta.children.rbegin(); child != meta.children.rend(); ++child) {
            if (!d.kept.isKeptNode(*child))
                parentNode(mapped(ids, *child), parentId, false, false);
        }
    }

    const std::function<void(const s11n::Tag&, orrery::Tag*)> loadTag = [&](const s11n::Tag& record,
                                                                            orrery::Tag* tag) {
        for (const std::string& id : record.nodeIds) {
            const auto found = ids.find(id);
            if (found != ids.end())
                addTagToNode(tag, getNode(found->second));
            else if (d.kept.isKeptNode(id))
                d.kept.keepTagMember(tag->fullPath(), id);
            else
                spdlog::error("Tag Node Missing: {}", id);
        }
        for (const s11n::Tag& child : record.children)
            loadTag(child, createTag(child.fullPath, child.name, tag));
    };
    for (const s11n::Tag& record : file.tags)
        loadTag(record, createTag(record.fullPath, record.name, nullptr));

    for (const s11n::Connection& connection : file.connections) {
        const AttributePath from(connection.from);
        const AttributePath to(connection.to);
        const AttributePath source(mapped(ids, from.nodeId), from.attrId);
        AttributePath target(mapped(ids, to.nodeId), to.attrId);
        orrery::fixConnectionTarget(&graph, target.nodeId, target.attrId);
        if (graph.connectAttributes(source, target).empty()) {
            // Kept while both ends are in the scene or kept themselves.
            const std::string sourceId = d.kept.isKeptNode(from.nodeId) ? from.nodeId : source.nodeId;
            const std::string targetId = d.kept.isKeptNode(to.nodeId) ? to.nodeId : target.nodeId;
            if (!sourceId.empty() && !targetId.empty()) {
                s11n::Connection refused{sourceId + "." + from.attrId, targetId + "." + to.attrId};
                d.loadReport.refusedConnections.push_back(refused.from + " -> " + refused.to);
                d.kept.keepConnection(std::move(refused));
            }
        }
        const NodeBase* targetNode = getNode(target.nodeId);
        if (targetNode && targetNode->getType() == "compositionReference" &&
            target.attrId == "timeRemapping") {
            if (NodeBase* sourceNode = getNode(source.nodeId);
                sourceNode && sourceNode->getNodeAttribute("out"))
                sourceNode->getNodeAttribute("out")->setAutoPull();
        }
    }
    graph.releaseLock();

    if (CompNode* comp = getComp(mapped(ids, file.activeComp)); comp && !file.activeComp.empty())
        setActiveComp(comp);
    loadAssets(file, ids, helper);
    if (CompNode* active = getComp()) {
        Attribute* layer = active->getNodeAttribute("activeAnimationLayer");
        if (layer && layer->inputAttr())
            graph.disconnectAttributes(layer->inputAttr(), layer);
        for (CompNode* comp : d.compositions)
            comp->setTime(comp->getPlaybackStartFrame());
    }
    s11n::applyNodeDeserializationFixes(&graph);
    for (const auto& [compId, center] : file.controlCenter) {
        if (CompNode* comp = getComp(compId)) {
            for (const AttributePath& path : center.paths)
                comp->getControlCenter()->addAttribute(path);
        }
    }
    for (orrery::ISerializer* serializer : d.serializers)
        serializer->load(file);
    graph.decReconfigureLock();
    d.applyVersionFixes(file.version);
    d.reportKeptRecords();
    return true;
}

void Scene::loadAssets(const s11n::File& file, const std::map<std::string, std::string>& idMap,
                       const INamedPathHelper& helper) {
    Impl& d = *impl_;
    d.assetManager->setAsyncEnabled(false);
    const int count = static_cast<int>(file.assets.size());
    for (int index = 0; index < count; ++index) {
        const s11n::Asset& record = file.assets[size_t(index)];
        const auto node = idMap.find(record.nodeId);
        if (node == idMap.end()) {
            if (d.kept.isKeptNode(record.nodeId)) {
                d.kept.keepAsset(record);
                ++d.loadReport.unloadedAssets[record.type];
            } else {
                spdlog::error("Asset Node Missing: {}", record.nodeId);
            }
            continue;
        }
        AssetBase* asset = d.assetManager->loadAsset(record.type, record.data, &helper);
        if (!asset) {
            d.kept.keepAsset({node->second, record.type, record.data});
            ++d.loadReport.unloadedAssets[record.type];
            continue;
        }
        d.assetManager->bindNode(asset, node->second);
        if (d.sceneDelegate)
            d.sceneDelegate->assetLoaded(index, count);
        if (auto* assetNode = dynamic_cast<AssetNode*>(getNode(node->second)))
            assetNode->updateAsset(asset);
    }
    d.assetManager->setAsyncEnabled(true);
}

const SceneLoadReport& Scene::getLoadReport() const {
    return impl_->loadReport;
}

void Scene::Impl::applyVersionFixes(const std::string& version) {
    const auto nodesOf = [this](std::initializer_list<const char*> types) {
        std::vector<NodeBase*> nodes;
        for (NodeBase* node : graph->getAllNodes()) {
            if (std::find(types.begin(), types.end(), node->getType()) != types.end())
                nodes.push_back(node);
        }
        return nodes;
    };
    const auto connect = [this](NodeBase* source, const char* sourceAttr, NodeBase* target,
                                const char* targetAttr) {
        graph->connectAttributes({source->getId(), sourceAttr}, {target->getId(), targetAttr});
    };
    if (orrery::compareVersionStrings(version, "1.0.16")) {
        for (NodeBase* wipe : nodesOf({"radialWipe", "linearWipe"})) {
            if (CompNode* comp = orrery::findParentComp(wipe, false))
                connect(comp, "resolution", wipe, "resolution");
        }
    }
    if (orrery::compareVersionStrings(version, "1.0.17")) {
        for (NodeBase* shape : nodesOf({"celAnimationShape"})) {
            const Attribute* path = shape->getNodeAttribute("inputPath");
            if (NodeBase* input = path ? path->inputNode() : nullptr)
                input->setAttr("celAnimation", Var(true));
        }
    }
    if (orrery::compareVersionStrings(version, "1.0.38")) {
        if (CompNode* active = owner->getComp()) {
            for (NodeBase* frame : nodesOf({"frame"}))
                connect(active, "fps", frame, "fps");
        }
    }
    if (orrery::compareVersionStrings(version, "1.0.40")) {
        for (NodeBase* material : nodesOf({"strokeMaterial", "colorMaterial"})) {
            if (material->getInConnectedAttributes().empty() && material->getOutConnectedAttributes().empty())
                material->setAttr("showInProjectWindow", Var(false));
        }
    }
}

void Scene::Impl::reportKeptRecords() const {
    const SceneLoadReport& report = loadReport;
    if (!report.unknownNodeTypes.empty())
        spdlog::warn("Scene file: {} node(s) of unknown types kept as written: {}",
                     total(report.unknownNodeTypes), countedNames(report.unknownNodeTypes));
    if (!report.unknownAttributes.empty())
        spdlog::warn("Scene file: {} attribute(s) unknown to their nodes kept as written: {}",
                     total(report.unknownAttributes), countedNames(report.unknownAttributes));
    if (!report.refusedConnections.empty()) {
        std::string list;
        for (const std::string& connection : report.refusedConnections)
            list += (list.empty() ? "" : ", ") + connection;
        spdlog::warn("Scene file: {} connection(s) that could not be made kept as written: {}",
                     report.refusedConnections.size(), list);
    }
    if (!report.unloadedAssets.empty())
        spdlog::warn("Scene file: {} asset(s) that no provider could load kept as written: {}",
                     total(report.unloadedAssets), countedNames(report.unloadedAssets));
}
