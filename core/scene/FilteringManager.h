#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class NodeBase;
class Scene;

namespace orrery {

// 0 off; 1 only the layers selected when the mode was switched on; 2 those and the animated layers
// below them.
enum class AnimationFilter : int32_t {
    Off = 0,
    Selected = 1,
    SelectedAndAnimated = 2,
};

// The scene's two layer filters: the set of layers the scene tree's search keeps, and the
// animation layer filter of the scene tree and the time editor.
class FilteringManager {
public:
    explicit FilteringManager(Scene* scene);

    void addFilterNode(NodeBase const* node);
    void removeFilteredNode(NodeBase const* node);
    // A mode other than Off takes a snapshot of the scene's selection; Off drops it.
    void setAnimationDisplayMode(AnimationFilter mode);
    // With the animation filter off, whether the node is in the filter set; with it on, whether the
    // layer is filtered out. isAnimated is the caller's: whether the layer has animated attributes.
    bool isNodeFiltered(NodeBase* node, bool isAnimated);

    std::unordered_set<NodeBase const*> filterSet;
    std::vector<NodeBase*> selectionSnapshot;
    AnimationFilter animationDisplayMode = AnimationFilter::Off;

private:
    Scene* scene_;
};

} // namespace orrery
