#include "core/graph/Attribute.h"
#include "core/graph/ControlCenter.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/scene/ISerializer.h"
#include "core/scene/NamedPathHelper.h"
#include "core/scene/SceneImpl.h"
#include "core/scene/Tag.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/SaveNode.h"
#include "core/scene/s11n/Version.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// An animation curve that drives nothing is left out of every file.
bool isUnusedCurve(NodeBase* node) {
    return node->definition()->isOfType("animationCurveBase") && !isAttrConnected(node, "out");
}

// Nodes the save leaves out are not named: nothing would find them again.
s11n::Tag tagRecord(const orrery::Tag& tag,
                    const std::unordered_map<orrery::Tag*, std::vector<NodeBase*>>& nodes,
                    const std::set<std::string>& excluded) {
    s11n::Tag record;
    record.fullPath = tag.fullPath();
    record.name = tag.name();
    if (const auto tagged = nodes.find(const_cast<orrery::Tag*>(&tag)); tagged != nodes.end()) {
        for (const NodeBase* node : tagged->second) {
            if (!excluded.count(node->getId()))
                record.nodeIds.push_back(node->getId());
        }
    }
    for (const orrery::Tag* child : tag.children())
        record.children.push_back(tagRecord(*child, nodes, excluded));
    return record;
}

} // namespace

void Scene::Impl::fillRecords(s11n::File& file, const std::set<NodeBase*>& nodeSet,
                              const INamedPathHelper& helper, SaveHelper& save, bool wholeScene) {
    // The set is ordered by address, which changes from run to run; files should not.
    std::vector<NodeBase*> nodes(nodeSet.begin(), nodeSet.end());
    std::sort(nodes.begin(), nodes.end(),
              [](const NodeBase* a, const NodeBase* b) { return a->getId() < b->getId(); });
    std::unordered_set<std::string> written;
    for (NodeBase* node : nodes) {
        if (isUnusedCurve(node) && !kept.isConnectionSource(node->getId())) {
            save.excluded.insert(node->getId());
            continue;
        }
        s11n::Node record = s11n::saveNode(node, &helper);
        kept.addToRecord(node, record);
        written.insert(record.nodeId);
        file.nodes.push_back(std::move(record));
    }
    for (const std::string& id : kept.addNodes(file.nodes, written, wholeScene))
        written.insert(id);

    for (NodeBase* node : nodes) {
        const std::vector<NodeBase*>& children = node->hierarchy()->getChildNodes();
        if (save.excluded.count(node->getId()) || children.empty())
            continue;
        s11n::NodeMeta meta{node->getId(), {}};
        for (const NodeBase* child : children) {
            if (!save.excluded.count(child->getId()))
                meta.children.push_back(child->getId());
        }
        // Children the save leaves out (unused curves) leave no empty entry behind.
        if (!meta.children.empty())
            file.nodeMeta.push_back(std::move(meta));
    }
    kept.addHierarchy(file.nodeMeta, written, [this](const std::string& id) {
        const NodeBase* node = graph->getNode(id);
        return node && !node->hierarchy()->getParent();
    });

    for (NodeBase* node : nodes) {
        if (save.excluded.count(node->getId()))
            continue;
        std::vector<const Attribute*> inputs(node->getInConnectedAttributes().begin(),
                                             node->getInConnectedAttributes().end());
        // The set's order changes from run to run; files should not.
        std::sort(inputs.begin(), inputs.end(),
                  [](const Attribute* a, const Attribute* b) { return a->getId() < b->getId(); });
        for (const Attribute* input : inputs) {
            const AttributePath source = input->inputPath();
            if (!save.excluded.count(source.nodeId))
                file.connections.push_back({source.toString(), node->getId() + "." + input->getId()});
        }
    }
    kept.addConnections(file.connections, written);

    saveAssets(file, &helper, save.excluded);
    saveTags(file, save.excluded);
}

void Scene::Impl::saveAssets(s11n::File& file, const INamedPathHelper* helper,
                             const std::set<std::string>& excluded) {
    assetManager->visitAllAssets([&](AssetBase* asset) {
        auto [type, data] = asset->save(helper);
        file.assets.push_back({assetManager->getNodeId(asset), std::move(type), std::move(data)});
    });
    kept.addAssets(file.assets, [this, &excluded](const std::string& id) {
        return graph->getNode(id) != nullptr && !excluded.count(id);
    });
}

void Scene::Impl::saveTags(s11n::File& file, const std::set<std::string>& excluded) const {
    for (const std::unique_ptr<orrery::Tag>& tag : tagStore) {
        if (tag && !tag->parent() && tag->persistent && tagNodes.count(tag.get()))
            file.tags.push_back(tagRecord(*tag, tagNodes, excluded));
    }
    kept.addTagMembers(file.tags);
}

s11n::File Scene::serialize() {
    const auto save = std::make_shared<SaveHelper>();
    impl_->currentSave = save;
    s11n::File file;
    file.resourceType = "orrery.scenefile";
    file.version = s11n::currentVersion;
    const CompNode* comp = getComp();
    file.activeComp = comp ? comp->getId() : std::string();
    const NamedPathHelper helper(impl_->projectSettings);
    impl_->fillRecords(file, impl_->graph->getAllNodes(), helper, *save, true);
    for (const CompNode* composition : impl_->compositions) {
        const ControlCenter* center = composition->getControlCenter();
        if (center && center->size() > 0)
            file.controlCenter[composition->getId()].paths = center->getAttributePaths();
    }
    for (orrery::ISerializer* serializer : impl_->serializers)
        serializer->save(file);
    return file;
}

s11n::File Scene::serializeNodes(const std::vector<NodeBase*>& nodes, s11n::SerializeAction action,
                                 bool collectAllInputs) {
    const auto save = std::make_shared<SaveHelper>();
    impl_->currentSave = save;
    std::set<NodeBase*> collected;
    const CompNode* activeComp = getComp();
    for (NodeBase* listed : nodes) {
        std::deque<NodeBase*> queue;
        const auto collect = [&](NodeBase* node) {
            if (collected.insert(node).second)
                queue.push_back(node);
        };
        collect(listed);
        for (Attribute* input : listed->getInConnectedAttributes()) {
            NodeBase* source = input->inputNode();
            if (source && source != activeComp &&
                (collectAllInputs || source->definition()->isOfType("animationCurveBase")))
                collect(source);
        }
        while (!queue.empty()) {
            NodeBase* node = queue.front();
            queue.pop_front();
            for (NodeBase* child : node->hierarchy()->getChildNodes())
                collect(child);
        }
    }
    s11n::File file;
    file.version = s11n::currentVersion;
    file.resourceType = s11n::resourceTypeFor(action);
    if (action == s11n::SerializeAction::Copy)
        file.sessionId = impl_->sessionId;
    const NamedPathHelper helper(impl_->projectSettings);
    impl_->fillRecords(file, collected, helper, *save, false);
    return file;
}

s11n::File Scene::serializeSelectionToString(s11n::SerializeAction action) {
    std::vector<NodeBase*>& selection = impl_->selection;
    selection.erase(std::remove(selection.begin(), selection.end(), nullptr), selection.end());
    return serializeNodes(selection, action, true);
}

void Scene::addSerializer(orrery::ISerializer* serializer) {
    impl_->serializers.insert(serializer);
}

void Scene::removeSerializer(orrery::ISerializer* serializer) {
    impl_->serializers.erase(serializer);
}
