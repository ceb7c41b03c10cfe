#include "core/geometry/LegacyEditablePath.h"
#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/scene/SceneImpl.h"

#include <algorithm>

namespace {

template <typename T> void eraseFirst(std::vector<T>& list, const T& value) {
    if (const auto found = std::find(list.begin(), list.end(), value); found != list.end())
        list.erase(found);
}

template <typename T> void appendOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

Scene::CVSelection* findCVs(std::vector<Scene::CVSelection>& entries, const std::string& nodeId) {
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [&nodeId](const Scene::CVSelection& entry) { return entry.first == nodeId; });
    return found == entries.end() ? nullptr : &*found;
}

Scene::CVSelection& findOrAddCVs(std::vector<Scene::CVSelection>& entries, const std::string& nodeId) {
    if (Scene::CVSelection* entry = findCVs(entries, nodeId))
        return *entry;
    entries.emplace_back(nodeId, SelectablePath());
    return entries.back();
}

// 1 and 2 are the two handles; any other value the point itself.
size_t flagIndex(orrery::SelectionType type) {
    const auto value = static_cast<int32_t>(type);
    return value == 1 || value == 2 ? size_t(value) : 0;
}

void clearFlags(SelectablePath& path) {
    for (auto& [id, flags] : path)
        flags = {false, false, false};
}

} // namespace

const std::vector<NodeBase*>& Scene::getSelection() const {
    return impl_->selection;
}

void Scene::setSelection(std::vector<NodeBase*> const& nodes) {
    clearSelection();
    for (NodeBase* node : nodes) {
        if (impl_->selectionSet.insert(node).second)
            impl_->selection.push_back(node);
    }
}

void Scene::clearSelection() {
    impl_->selection.clear();
    impl_->selectionSet.clear();
}

void Scene::deselectNode(NodeBase* node) {
    std::vector<NodeBase*>& selection = impl_->selection;
    selection.erase(std::remove(selection.begin(), selection.end(), node), selection.end());
    impl_->selectionSet.erase(node);
}

const std::vector<const Attribute*>& Scene::getSelectedAttributes() const {
    return impl_->selectedAttributes;
}

void Scene::selectAttribute(const Attribute* attribute) {
    appendOnce(impl_->selectedAttributes, attribute);
}

void Scene::deselectAttribute(const Attribute* attribute) {
    eraseFirst(impl_->selectedAttributes, attribute);
}

void Scene::setSelectedAttributes(std::vector<const Attribute*> attributes) {
    impl_->selectedAttributes = std::move(attributes);
}

void Scene::clearSelectedAttributes() {
    impl_->selectedAttributes.clear();
}

const std::vector<Scene::KeyframeSelection>& Scene::getSelectedKeyframes() const {
    return impl_->selectedKeyframes;
}

void Scene::selectKeyframe(KeyframeSelection keyframe) {
    appendOnce(impl_->selectedKeyframes, keyframe);
}

void Scene::deselectKeyframe(KeyframeSelection keyframe) {
    eraseFirst(impl_->selectedKeyframes, keyframe);
}

void Scene::setSelectedKeyframes(std::vector<KeyframeSelection> keyframes) {
    impl_->selectedKeyframes = std::move(keyframes);
}

void Scene::clearSelectedKeyframes() {
    impl_->selectedKeyframes.clear();
}

const Scene::CVSelection& Scene::getSelectedCVs(const std::string& nodeId) {
    return findOrAddCVs(impl_->selectedCVs, nodeId);
}

const std::vector<Scene::CVSelection>& Scene::getAllSelectedCVs() const {
    return impl_->selectedCVs;
}

void Scene::selectCV(const std::string& nodeId, unsigned long pointId, orrery::SelectionType type) {
    SelectablePath& path = findOrAddCVs(impl_->selectedCVs, nodeId).second;
    path.try_emplace(pointId, std::array<bool, 3>{false, false, false}).first->second[flagIndex(type)] = true;
}

void Scene::deselectCV(const std::string& nodeId, unsigned long pointId) {
    if (CVSelection* entry = findCVs(impl_->selectedCVs, nodeId))
        entry->second.try_emplace(pointId, std::array<bool, 3>{false, false, false}).first->second[0] = false;
}

void Scene::setSelectedCVs(const std::string& nodeId, SelectablePath path) {
    findOrAddCVs(impl_->selectedCVs, nodeId).second = std::move(path);
}

void Scene::clearSelectedCVs(const std::string& nodeId) {
    if (CVSelection* entry = findCVs(impl_->selectedCVs, nodeId))
        clearFlags(entry->second);
}

void Scene::clearAllCVs() {
    for (CVSelection& entry : impl_->selectedCVs)
        clearFlags(entry.second);
}

const std::vector<const orrery::Tag*>& Scene::getSelectedTags() const {
    return impl_->selectedTags;
}

void Scene::selectTag(const orrery::Tag* tag) {
    appendOnce(impl_->selectedTags, tag);
}

void Scene::deselectTag(const orrery::Tag* tag) {
    eraseFirst(impl_->selectedTags, tag);
}

void Scene::setSelectedTags(std::vector<const orrery::Tag*> tags) {
    impl_->selectedTags = std::move(tags);
}

void Scene::clearSelectedTags() {
    impl_->selectedTags.clear();
}

void Scene::deselectAttributesOfNode(NodeBase* node) {
    std::vector<const Attribute*> ofNode;
    for (const Attribute* attribute : impl_->selectedAttributes) {
        if (attribute->getNode() == node)
            ofNode.push_back(attribute);
    }
    for (const Attribute* attribute : ofNode)
        deselectAttribute(attribute);
}

void Scene::deselectKeyframesOfNode(NodeBase* node) {
    std::vector<KeyframeSelection> ofNode;
    for (const KeyframeSelection& keyframe : impl_->selectedKeyframes) {
        if (keyframe.first->getNode() == node)
            ofNode.push_back(keyframe);
    }
    for (const KeyframeSelection& keyframe : ofNode)
        deselectKeyframe(keyframe);
}

namespace orrery {

std::vector<std::string> getSelectedNodeIds(Scene* scene) {
    std::vector<std::string> ids;
    for (const NodeBase* node : scene->getSelection())
        ids.push_back(node->getId());
    return ids;
}

} // namespace orrery
