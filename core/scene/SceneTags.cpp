#include "core/graph/NodeBase.h"
#include "core/scene/SceneImpl.h"
#include "core/scene/Tag.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

template <typename T> bool eraseFirst(std::vector<T>& list, const T& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

orrery::Tag* Scene::addTag(std::unique_ptr<orrery::Tag> tag) {
    orrery::Tag* added = tag.get();
    impl_->tagStore.push_back(std::move(tag));
    impl_->tagNodes.try_emplace(added);
    return added;
}

orrery::Tag* Scene::createTag(const std::string& fullPath, const std::string& name, orrery::Tag* parent) {
    if (orrery::Tag* existing = getTag(fullPath))
        return existing;
    return addTag(std::make_unique<orrery::Tag>(name, parent));
}

orrery::Tag* Scene::getTag(const std::string& fullPath) const {
    for (const auto& [tag, nodes] : impl_->tagNodes) {
        if (tag->fullPath() == fullPath)
            return tag;
    }
    return nullptr;
}

std::vector<orrery::Tag*> Scene::getTags() const {
    std::vector<orrery::Tag*> tags;
    for (const auto& [tag, nodes] : impl_->tagNodes)
        tags.push_back(tag);
    return tags;
}

std::unique_ptr<orrery::Tag> Scene::takeTag(orrery::Tag* tag) {
    clearTag(tag, false);
    impl_->tagNodes.erase(tag);
    for (std::unique_ptr<orrery::Tag>& slot : impl_->tagStore) {
        if (slot.get() == tag)
            return std::move(slot);
    }
    spdlog::debug("Error. Can't take Tag: {}. It doesn't exist.", tag->fullPath());
    return nullptr;
}

void Scene::clearTag(orrery::Tag* tag, bool recursive) {
    if (const auto entry = impl_->tagNodes.find(tag); entry != impl_->tagNodes.end())
        entry->second.clear();
    for (auto& [node, tags] : impl_->nodeTags)
        tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
    if (recursive) {
        for (orrery::Tag* child : tag->children())
            clearTag(child, true);
    }
}

bool Scene::addTagToNode(orrery::Tag* tag, NodeBase* node) {
    if (!node) {
        spdlog::error("Couldn't assign node for tag: {}", tag->fullPath());
        return false;
    }
    std::vector<orrery::Tag*>& tags = impl_->nodeTags[node];
    const bool added = std::find(tags.begin(), tags.end(), tag) == tags.end();
    if (added)
        tags.push_back(tag);
    std::vector<NodeBase*>& nodes = impl_->tagNodes[tag];
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        nodes.push_back(node);
    return added;
}

bool Scene::subtractTagFromNode(orrery::Tag* tag, NodeBase* node) {
    bool removed = false;
    if (const auto entry = impl_->nodeTags.find(node); entry != impl_->nodeTags.end())
        removed = eraseFirst(entry->second, tag);
    if (const auto entry = impl_->tagNodes.find(tag); entry != impl_->tagNodes.end())
        removed = eraseFirst(entry->second, node) && removed;
    return removed;
}

std::vector<orrery::Tag*> Scene::getTagsForNode(NodeBase* node) const {
    const auto entry = impl_->nodeTags.find(node);
    return entry == impl_->nodeTags.end() ? std::vector<orrery::Tag*>() : entry->second;
}

std::vector<NodeBase*> Scene::getNodesForTag(orrery::Tag* tag) const {
    const auto entry = impl_->tagNodes.find(tag);
    return entry == impl_->tagNodes.end() ? std::vector<NodeBase*>() : entry->second;
}

void Scene::removeAllTagsFromNode(NodeBase* node) {
    for (orrery::Tag* tag : getTagsForNode(node))
        subtractTagFromNode(tag, node);
}
