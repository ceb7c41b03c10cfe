#include "core/graph/NodeQueries.h"
#include "core/nodes/SchedulingGroup.h"
#include "core/text/LabelColors.h"
#include "tests/core/nodes/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using orrery::test::LayoutTest;
using orrery::test::TestRectangle;

struct Child {
    double width;
    double height;
    bool spacer = false;
    bool excluded = false;
    short alignment = 2;
};

struct RowCase {
    const char* name;
    num2<int> maximum;
    num2<int> minimum;
    int spacing;
    num4<int> margins;
    std::vector<Child> children;
    // Centre of each child after layout, one per child (excluded ones keep the identity).
    std::vector<num2<double>> placed;
    num2<int> size;
};

class LayoutGroupTest : public LayoutTest {
protected:
    std::vector<ShapeNode*> build(LayoutGroup* group, const std::vector<Child>& children, bool vertical) {
        // A new child goes to the top of the layer list, so the last one made comes first.
        std::vector<ShapeNode*> nodes;
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            ShapeNode* node =
                c->spacer ? static_cast<ShapeNode*>(spacer(group)) : rectangle(c->width, c->height, group);
            node->setAttr("excludeFromLayout", Var(c->excluded));
            node->setAttr(vertical ? "horizontalLayoutAlignment" : "verticalLayoutAlignment",
                          Var(c->alignment));
            nodes.insert(nodes.begin(), node);
        }
        return nodes;
    }

    void run(const RowCase& c, bool vertical) {
        SCOPED_TRACE(c.name);
        auto* group = row(c.maximum, c.spacing);
        group->setAttr("direction", Var(short(vertical ? 1 : 0)));
        group->setAttr("minimumSize", Var(c.minimum));
        group->setAttr("margins", Var(c.margins));
        const std::vector<ShapeNode*> nodes = build(group, c.children, vertical);
        EXPECT_EQ(sizeOf(group), c.size);
        for (size_t i = 0; i < nodes.size(); ++i)
            expectTranslation(nodes[i], c.placed[i]);
    }
};

TEST_F(LayoutGroupTest, RowsPlaceChildrenSideBySide) {
    const RowCase cases[] = {
        {"fitting children are centred",
         {200, 100},
         {0, 0},
         10,
         {0, 0, 0, 0},
         {{10, 10}, {20, 10}, {30, 10}},
         {{-35, 0}, {-10, 0}, {25, 0}},
         {80, 10}},
        {"a stretchable spacer pushes its neighbours to the margins",
         {100, 50},
         {0, 0},
         0,
         {5, 0, 5, 0},
         {{10, 10}, {0, 0, true}, {10, 10}},
         {{-40, 0}, {0, 0}, {40, 0}},
         {100, 10}},
        {"children too wide are squeezed by the overlap",
         {100, 50},
         {0, 0},
         0,
         {0, 0, 0, 0},
         {{80, 10}, {80, 10}},
         {{-10, 0}, {10, 0}},
         {160, 10}},
        {"one wide child starts at the box's left edge",
         {100, 50},
         {0, 0},
         0,
         {0, 0, 0, 0},
         {{150, 10}},
         {{25, 0}},
         {150, 10}},
        {"negative spacing overlaps neighbours",
         {100, 50},
         {0, 0},
         -5,
         {0, 0, 0, 0},
         {{20, 10}, {20, 10}},
         {{-7.5, 0}, {7.5, 0}},
         {35, 10}},
        {"a child of no size still takes its gaps",
         {100, 50},
         {0, 0},
         10,
         {0, 0, 0, 0},
         {{10, 10}, {0, 0}, {10, 10}},
         {{-15.0001, 0}, {0, 0}, {15.0001, 0}},
         {40, 10}},
        {"an excluded child takes no space and no gap",
         {100, 50},
         {0, 0},
         10,
         {0, 0, 0, 0},
         {{30, 10, false, true}, {10, 10}, {10, 10}},
         {{0, 0}, {-10, 0}, {10, 0}},
         {30, 10}},
        {"alignments across a row; top or bottom reports the full height",
         {100, 60},
         {0, 20},
         0,
         {0, 4, 0, 6},
         {{10, 10, false, false, 1}, {10, 10, false, false, 3}, {10, 10, false, false, 0}},
         {{-10, 21}, {0, -19}, {10, 10}},
         {30, 60}},
        {"all children excluded leave the margins less one gap, raised to the minimum",
         {100, 50},
         {0, 5},
         4,
         {3, 0, 3, 0},
         {{10, 10, false, true}},
         {{0, 0}},
         {2, 5}},
        {"the tallest child gives the height, raised to the minimum",
         {100, 50},
         {50, 30},
         0,
         {0, 0, 0, 0},
         {{10, 20}, {10.9, 10}},
         {{-5.45, 0}, {5, 0}},
         {50, 30}},
    };
    for (const RowCase& c : cases)
        run(c, false);
}

TEST_F(LayoutGroupTest, ColumnsPlaceChildrenFromTheTopDown) {
    const RowCase cases[] = {
        {"fitting children are centred",
         {100, 100},
         {0, 0},
         0,
         {0, 0, 0, 0},
         {{10, 20}, {10, 30}},
         {{0, 15}, {0, -10}},
         {10, 50}},
        {"left and right alignments report the full width",
         {100, 100},
         {0, 0},
         0,
         {4, 0, 6, 0},
         {{10, 20, false, false, 1}, {10, 30, false, false, 3}, {10, 10, false, false, 7}},
         {{-41, 20}, {39, -5}, {0, -25}},
         {100, 60}},
        {"a stretchable spacer pushes its neighbours to the margins",
         {100, 100},
         {0, 0},
         0,
         {0, 5, 0, 5},
         {{10, 10}, {0, 0, true}, {10, 10}},
         {{0, 40}, {0, 0}, {0, -40}},
         {10, 100}},
        {"children too tall are squeezed by the overlap",
         {100, 100},
         {0, 0},
         0,
         {0, 0, 0, 0},
         {{10, 80}, {10, 80}},
         {{0, 10}, {0, -10}},
         {10, 160}},
    };
    for (const RowCase& c : cases)
        run(c, true);
}

TEST_F(LayoutGroupTest, ReportedSizesStayBetweenZeroAndTheLargestInt) {
    struct Case {
        const char* name;
        num2<int> maximum;
        int spacing;
        num4<int> margins;
        Child child;
        num2<int> size;
    };
    const Case cases[] = {
        {"gaps beyond the margins do not make a negative width",
         {100, 50},
         10,
         {3, 0, 3, 0},
         {10, 10, false, true},
         {0, 0}},
        {"an enormous child saturates", {100, 50}, 0, {0, 0, 0, 0}, {1e12, 1e12}, {INT_MAX, INT_MAX}},
        {"the largest box less a negative spacing", {INT_MAX, INT_MAX}, -5, {0, 0, 0, 0}, {10, 10}, {15, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = row(c.maximum, c.spacing);
        group->setAttr("margins", Var(c.margins));
        build(group, {c.child, c.child}, false);
        EXPECT_EQ(sizeOf(group), c.size);
    }
}

TEST_F(LayoutGroupTest, ANestedLayoutIsOfferedTheRoomLeft) {
    auto* outer = row({200, 100}, 0);
    auto* inner = row({500, 500}, 0, outer);
    auto* first = rectangle(20, 10, outer);
    auto* b = rectangle(10, 10, inner);
    auto* a = rectangle(10, 10, inner);
    EXPECT_EQ(sizeOf(outer), (num2<int>{40, 10}));
    expectTranslation(first, {-10, 0});
    expectTranslation(inner, {10, 0});
    expectTranslation(a, {-5, 0});
    expectTranslation(b, {5, 0});
}

// With a delegate the graph pulls the layouts itself after each change; measuring a nested layout dirties
// it again, which must settle rather than lay out without end.
TEST_F(LayoutGroupTest, AnEditSettlesWithTheGraphLayingOutNestedLayouts) {
    orrery::test::ChangeJournal journal;
    graph.setCallbackDelegate(&journal);
    auto* outer = row({200, 100}, 0);
    auto* inner = row({500, 500}, 0, outer);
    auto* first = rectangle(20, 10, outer);
    auto* b = rectangle(10, 10, inner);
    auto* a = rectangle(10, 10, inner);
    a->setAttr("size", Var(num2<double>{12, 10}));
    expectTranslation(first, {-11, 0});
    expectTranslation(a, {-5, 0});
    expectTranslation(b, {6, 0});
    graph.setCallbackDelegate(nullptr);
}

TEST_F(LayoutGroupTest, ANestedLayoutPulledOnItsOwnChangesNothing) {
    auto* outer = row({200, 100}, 0);
    auto* inner = row({500, 500}, 0, outer);
    rectangle(10, 10, inner);
    auto* a = rectangle(10, 10, inner);
    inner->setAttr("spacing", Var(30));
    sizeOf(outer);
    expectTranslation(a, {-20, 0});
    InputManager manager(inner->getNodeAttribute("outLayoutSize"), nullptr, false);
    orrery::LayoutDrawData data;
    data.layoutSize = {7, 7};
    Var view(&data);
    inner->calcLayoutSize(view, manager);
    EXPECT_EQ(data.layoutSize, (num2<int>{7, 7}));
    expectTranslation(a, {-20, 0});
}

TEST_F(LayoutGroupTest, AnEmptyLayoutKeepsItsLastSize) {
    auto* group = row({100, 50}, 0);
    auto* child = rectangle(10, 10, group);
    EXPECT_EQ(sizeOf(group), (num2<int>{10, 10}));
    graph.parentNode(child, nullptr);
    EXPECT_EQ(sizeOf(group), (num2<int>{10, 10}));
}

TEST_F(LayoutGroupTest, ChildrenLeavingTheLayoutReturnToTheirPlace) {
    auto* group = row({100, 50}, 0);
    auto* b = rectangle(10, 10, group);
    auto* a = rectangle(10, 10, group);
    EXPECT_EQ(sizeOf(group), (num2<int>{20, 10}));
    expectTranslation(a, {-5, 0});
    const std::unique_ptr<NodeBase> removed = graph.takeNode(a->getId());
    expectTranslation(a, {0, 0});
    b->setAttr("excludeFromLayout", Var(true));
    group->getAttr("needReset");
    expectTranslation(b, {0, 0});
    auto* c = rectangle(10, 10, group);
    sizeOf(group);
    expectTranslation(c, {0, 0});
    c->setAttr("layoutTransform", Var(SkMatrix::Translate(9, 9)));
    group->setAttr("hidden", Var(true));
    group->getAttr("needReset");
    expectTranslation(c, {0, 0});
}

TEST_F(LayoutGroupTest, ChangingOrAddingAChildLaysTheGroupOutAgain) {
    auto* group = row({100, 50}, 0);
    auto* b = rectangle(10, 10, group);
    auto* a = rectangle(10, 10, group);
    EXPECT_EQ(sizeOf(group), (num2<int>{20, 10}));
    a->setAttr("size", Var(num2<double>{30, 10}));
    EXPECT_EQ(sizeOf(group), (num2<int>{40, 10}));
    expectTranslation(b, {15, 0});
    rectangle(20, 10, group);
    EXPECT_EQ(sizeOf(group), (num2<int>{60, 10}));
    expectTranslation(b, {25, 0});
}

TEST_F(LayoutGroupTest, ARunThatMovesNothingLeavesTheChildrenClean) {
    auto* group = row({100, 50}, 0);
    auto* a = rectangle(10, 10, group);
    sizeOf(group);
    a->getAttr("transform");
    ASSERT_FALSE(a->getNodeAttribute("transform")->isDirty());
    group->setAttr("maximumSize", Var(num2<int>{200, 50}));
    sizeOf(group);
    EXPECT_FALSE(a->getNodeAttribute("transform")->isDirty());
}

TEST_F(LayoutGroupTest, ChildrenOfAChildSchedulingGroupAreLaidOutInItsPlace) {
    auto* group = row({100, 50}, 0);
    auto* scheduler = add<SchedulingGroup>("schedulingGroup", group);
    auto* a = rectangle(10, 10, group);
    auto* b = rectangle(10, 10, scheduler);
    EXPECT_EQ(group->getLayoutChildren(), (std::vector<ShapeNode*>{a, b}));
    EXPECT_EQ(sizeOf(group), (num2<int>{20, 10}));
    expectTranslation(b, {5, 0});
}

TEST_F(LayoutGroupTest, OrderingByNameShuffleAndFlip) {
    auto* group = row({100, 50}, 0);
    std::vector<ShapeNode*> byName;
    for (const char* name : {"C", "a", "b"}) {
        auto* child = rectangle(10, 10, group);
        orrery::setNiceName(child, name);
        byName.insert(byName.begin(), child);
    }
    struct Case {
        int policy;
        int seed;
        bool flip;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, 0, false, {0, 1, 2}},
        {1, 0, false, {2, 1, 0}},
        {1, 0, true, {0, 1, 2}},
        // The orders of the seeded draw (see SeededShuffleTest): 7 gives [2, 1, 0], -1 gives [2, 0, 1].
        {2, 7, false, {2, 1, 0}},
        {2, -1, false, {2, 0, 1}},
        {2, -1, true, {1, 0, 2}},
        {5, 0, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.policy << " " << c.seed << " " << c.flip);
        group->setAttr("orderingPolicy", Var(short(c.policy)));
        group->setAttr("shuffleSeed", Var(c.seed));
        group->setAttr("flipOrder", Var(c.flip));
        InputManager manager(group->getNodeAttribute("outLayoutSize"), nullptr, false);
        std::vector<ShapeNode*> children = group->getLayoutChildren();
        group->sortChildren(manager, children);
        std::vector<ShapeNode*> expected;
        for (int i : c.order)
            expected.push_back(byName[size_t(i)]);
        EXPECT_EQ(children, expected);
    }
}

TEST_F(LayoutGroupTest, ExtentsDrawTwoScreenUnitsWideInTheLabelColour) {
    orrery::LabelColors::Default()->colors["Testing Teal"] = Color(0xff008080u);
    auto* group = row({100, 50}, 0);
    group->setAttr("color", Var(std::string("Testing Teal")));
    group->setAttr("scale", Var(num2<double>{2, 2}));
    const PolyMesh overlay = group->overlayMesh(SkMatrix::Scale(4, 4));
    ASSERT_TRUE(overlay.stroke.has_value());
    EXPECT_DOUBLE_EQ(overlay.stroke->width, 0.25);
    EXPECT_EQ(overlay.stroke->fill.color.argb, 0xff008080u);
    EXPECT_NE(overlay.stroke->dash, nullptr);
    EXPECT_EQ(overlay.fill->color.argb, 0u);
    group->setAttr("color", Var(std::string("No Such Label")));
    EXPECT_EQ(group->overlayMesh(SkMatrix::I()).stroke->fill.color.argb, 0xff000000u);

    struct Case {
        num2<int> maximum;
        num2<int> minimum;
        orrery::Rect bounds;
    };
    for (const Case& c : {Case{{100, 50}, {0, 0}, {{-50, -25}, {100, 50}}},
                          Case{{100, 50}, {20, 80}, {{-50, -40}, {100, 80}}},
                          Case{{10, 10}, {40, 40}, {{-20, -20}, {40, 40}}}}) {
        group->setAttr("maximumSize", Var(c.maximum));
        group->setAttr("minimumSize", Var(c.minimum));
        const orrery::Rect bounds = group->outline().controlPointRect();
        EXPECT_EQ(bounds.position, c.bounds.position);
        EXPECT_EQ(bounds.size, c.bounds.size);
        EXPECT_TRUE(group->hasOutline());
    }
    group->setAttr("drawExtents", Var(false));
    EXPECT_TRUE(group->outline().empty());
    EXPECT_FALSE(group->overlayMesh(SkMatrix::I()).stroke.has_value());
}

} // namespace
