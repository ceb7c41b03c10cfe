#include "core/scene/FilteringManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::AnimationFilter;

// Layers A (with children a1, a2) and B, and C outside both.
class FilteringManagerTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        define("layer", {});
        for (const char* id : {"A", "a1", "a2", "B", "C"}) {
            auto node = create("layer");
            node->setId(id);
            nodes[id] = node.get();
            scene.graph()->addNode(std::move(node));
        }
        scene.graph()->parentNode(nodes["a1"], nodes["A"]);
        scene.graph()->parentNode(nodes["a2"], nodes["a1"]);
    }

    bool filtered(const char* id, bool animated) { return filters()->isNodeFiltered(nodes[id], animated); }
    orrery::FilteringManager* filters() { return scene.filterManager(); }

    Scene scene{std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>()};
    std::map<std::string, NodeBase*> nodes;
};

TEST_F(FilteringManagerTest, FilterSetWithTheAnimationFilterOff) {
    EXPECT_FALSE(filtered("A", false));
    filters()->addFilterNode(nodes["A"]);
    filters()->addFilterNode(nodes["A"]);
    EXPECT_TRUE(filtered("A", false));
    EXPECT_TRUE(filtered("A", true));
    filters()->removeFilteredNode(nodes["B"]);
    EXPECT_EQ(filters()->filterSet.size(), 1u);
    filters()->removeFilteredNode(nodes["A"]);
    EXPECT_FALSE(filtered("A", false));
}

TEST_F(FilteringManagerTest, AnimationModesIsolateTheSelectionTakenWhenSwitchedOn) {
    struct Case {
        AnimationFilter mode;
        std::vector<const char*> selection;
        const char* layer;
        bool animated;
        bool filteredOut;
    };
    const Case cases[] = {
        {AnimationFilter::Selected, {"A", "B"}, "A", false, false},
        {AnimationFilter::Selected, {"A", "B"}, "B", true, false},
        {AnimationFilter::Selected, {"A", "B"}, "C", true, true},
        {AnimationFilter::Selected, {"A", "B"}, "a1", true, true},
        {AnimationFilter::SelectedAndAnimated, {"A"}, "a2", true, false},
        {AnimationFilter::SelectedAndAnimated, {"A"}, "a1", false, true},
        {AnimationFilter::SelectedAndAnimated, {"A"}, "C", true, true},
        {AnimationFilter::SelectedAndAnimated, {}, "C", true, false},
        {AnimationFilter::Selected, {}, "A", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " mode " + std::to_string(static_cast<int>(c.mode)));
        std::vector<NodeBase*> selection;
        for (const char* id : c.selection) {
            selection.push_back(nodes[id]);
        }
        scene.setSelection(selection);
        filters()->setAnimationDisplayMode(c.mode);
        EXPECT_EQ(filtered(c.layer, c.animated), c.filteredOut);
    }
}

TEST_F(FilteringManagerTest, LaterSelectionChangesWaitForTheNextSwitch) {
    scene.setSelection({nodes["A"], nodes["B"], nodes["A"]});
    EXPECT_EQ(scene.getSelection(), (std::vector<NodeBase*>{nodes["A"], nodes["B"]}));
    filters()->setAnimationDisplayMode(AnimationFilter::Selected);
    scene.setSelection({nodes["C"]});
    EXPECT_FALSE(filtered("A", false));
    EXPECT_TRUE(filtered("C", false));
    filters()->setAnimationDisplayMode(AnimationFilter::Selected);
    EXPECT_FALSE(filtered("C", false));
    filters()->setAnimationDisplayMode(AnimationFilter::Off);
    EXPECT_TRUE(filters()->selectionSnapshot.empty());
    EXPECT_FALSE(filtered("A", false));
}

} // namespace
