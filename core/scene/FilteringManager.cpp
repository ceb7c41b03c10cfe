#include "core/scene/FilteringManager.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"

#include <algorithm>

namespace orrery {

FilteringManager::FilteringManager(Scene* scene) : scene_(scene) {}

void FilteringManager::addFilterNode(NodeBase const* node) {
    filterSet.insert(node);
}

void FilteringManager::removeFilteredNode(NodeBase const* node) {
    filterSet.erase(node);
}

void FilteringManager::setAnimationDisplayMode(AnimationFilter mode) {
    animationDisplayMode = mode;
    if (mode != AnimationFilter::Off) {
        selectionSnapshot = scene_->getSelection();
    } else {
        selectionSnapshot.clear();
    }
}

bool FilteringManager::isNodeFiltered(NodeBase* node, bool isAnimated) {
    if (animationDisplayMode == AnimationFilter::Off) {
        return filterSet.count(node) > 0;
    }
    if (selectionSnapshot.empty()) {
        return !isAnimated;
    }
    if (std::find(selectionSnapshot.begin(), selectionSnapshot.end(), node) != selectionSnapshot.end()) {
        return false;
    }
    if (animationDisplayMode == AnimationFilter::Selected ||
        (animationDisplayMode == AnimationFilter::SelectedAndAnimated && !isAnimated)) {
        return true;
    }
    HierarchyNode* hierarchy = node->hierarchy();
    const bool belowSelected =
        hierarchy && std::any_of(selectionSnapshot.begin(), selectionSnapshot.end(),
                                 [&](const NodeBase* selected) { return hierarchy->hasParent(selected); });
    return !belowSelected;
}

} // namespace orrery
