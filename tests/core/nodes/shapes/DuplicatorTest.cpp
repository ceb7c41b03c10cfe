#include "core/nodes/CompNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/shapes/DuplicatorShape.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;

// What one evaluation of a probe shape saw.
struct Seen {
    int index;
    int count;
    num2<double> position;
    num2<double> velocity;
    std::optional<double> timeOffset;
};

// A square of "size" that notes the copy contexts it is evaluated under.
class Probe : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &Probe::calcShape);
        getNodeAttribute("polyMesh")
            ->context()
            .addContextRequests(
                {context::contextId<context::Index>(), context::contextId<context::Count>(),
                 context::contextId<context::Position>(), context::contextId<context::Velocity>(),
                 context::contextId<context::TimeOffset>(), context::contextId<context::ShapeTransform>()});
    }

    void calcShape(Var& out, InputManager& in) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh)
            return;
        std::optional<double> offset;
        if (in._getContext(context::contextId<context::TimeOffset>(), 0))
            offset = in.contextValue<context::TimeOffset>();
        seen.push_back({in.contextValue<context::Index>(-1), in.contextValue<context::Count>(-1),
                        in.contextValue<context::Position>(), in.contextValue<context::Velocity>(), offset});
        const double size = in.value<double>(getActiveAttribute("size"));
        orrery::Path path;
        path.addScreenRect({-size / 2, -size / 2}, {size, size});
        *mesh = PolyMesh(path, Color(0xffffffffu));
        applyCommon(out, in);
    }

    std::vector<Seen> seen;
};

class DuplicatorTest : public ShapeGraphTest {
protected:
    void SetUp() override {
        ShapeGraphTest::SetUp();
        NodeDefinition* probe = registry.definition("shape")->createInherited("testProbe");
        probe->addAttribute("size", "double");
        probe->getAttribute("polyMesh")->addTriggers({"size"});
        probe->setCreator([] { return std::make_unique<Probe>(); });
        registry.registerDefinitions(probe);
        NodeDefinition* points = registry.definition("distribution")->createInherited("testPoints");
        registry.registerDefinitions(points);
        log.clear();
    }

    Probe* probe(double size) {
        auto* node = add<Probe>("testProbe");
        node->setAttr("size", Var(size));
        return node;
    }

    // A duplicator over the given points, copying the given shapes.
    NodeBase* duplicator(const PointData& points, std::initializer_list<NodeBase*> shapes,
                         NodeBase* parent = nullptr) {
        NodeBase* node = add("duplicator", parent);
        distribution = add("testPoints");
        distribution->setAttr("out", Var(points));
        connect(distribution, "id", node, "generator");
        for (NodeBase* shape : shapes)
            appendConnected(shape, node, "shapes");
        return node;
    }

    static PointData row(int n) {
        PointData points;
        for (int i = 0; i < n; ++i)
            points.positions.push_back({10.0 * i, 0.0});
        return points;
    }

    // The width of each copy's bounding box, which tells the shapes apart.
    std::vector<double> copyWidths(NodeBase* node) {
        std::vector<double> widths;
        for (const PolyMesh& copy : meshOf(node, "polyMesh").submeshes)
            widths.push_back(copy.geometry()->boundingRect().size.x);
        return widths;
    }

    // The distribution of the last duplicator made.
    NodeBase* distribution = nullptr;
};

TEST_F(DuplicatorTest, EmptyDistributionGivesNoCopies) {
    NodeBase* node = duplicator(PointData{}, {probe(10)});
    EXPECT_TRUE(meshOf(node, "polyMesh").submeshes.empty());
}

TEST_F(DuplicatorTest, ChoiceOfShape) {
    struct Case {
        const char* name;
        bool autoId;
        int shapeId;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"cycling", true, 0, {10, 20, 10}},
        {"second entry", false, 1, {20, 20, 20}},
        {"beyond the entries", false, 5, {10, 10, 10}},
        {"negative", false, -1, {10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = duplicator(row(3), {probe(10), probe(20)});
        node->setAttr("autoId", Var(c.autoId));
        node->setAttr("shapeId", Var(c.shapeId));
        EXPECT_EQ(copyWidths(node), c.widths);
    }
}

TEST_F(DuplicatorTest, CopiesWithoutShapesAreEmptyButPlaced) {
    NodeBase* node = duplicator(row(2), {});
    node->setAttr("shapeOpacity", Var(50.0));
    const PolyMesh mesh = meshOf(node, "polyMesh");
    ASSERT_EQ(mesh.submeshes.size(), 2u);
    EXPECT_TRUE(mesh.submeshes[1].geometry()->empty());
    EXPECT_EQ(mesh.submeshes[1].transform().getTranslateX(), 10);
    EXPECT_DOUBLE_EQ(mesh.submeshes[1].opacity(), 0.5);
}

TEST_F(DuplicatorTest, NestedDuplicatorsContinueTheOuterIndex) {
    for (const bool useIndex : {true, false}) {
        SCOPED_TRACE(useIndex);
        Probe* shape = probe(1);
        NodeBase* inner = duplicator(row(4), {shape});
        inner->setAttr("useIndex", Var(useIndex));
        NodeBase* outer = duplicator(row(3), {inner});
        meshOf(outer, "polyMesh");
        ASSERT_EQ(shape->seen.size(), 12u);
        std::vector<int> lastIndexes;
        for (size_t i = 8; i < 12; ++i) {
            lastIndexes.push_back(shape->seen[i].index);
            EXPECT_EQ(shape->seen[i].count, useIndex ? 12 : 4);
        }
        EXPECT_EQ(lastIndexes, useIndex ? (std::vector<int>{8, 9, 10, 11}) : (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST_F(DuplicatorTest, TimeOffsets) {
    struct Case {
        const char* name;
        double shapeTimeOffset;
        std::vector<double> pointOffsets;
        std::optional<double> seen;
    };
    const Case cases[] = {
        {"none", 0, {}, std::nullopt},
        {"the duplicator's", 5, {}, 5.0},
        {"less the point's", 5, {2}, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* shape = probe(1);
        PointData points = row(1);
        points.timeOffsets = c.pointOffsets;
        NodeBase* node = duplicator(points, {shape});
        node->setAttr("shapeTimeOffset", Var(c.shapeTimeOffset));
        meshOf(node, "polyMesh");
        ASSERT_EQ(shape->seen.size(), 1u);
        EXPECT_EQ(shape->seen[0].timeOffset, c.seen);
    }
}

TEST_F(DuplicatorTest, VelocityIsTheMoveSinceThePreviousFrame) {
    auto* comp = add<CompNode>("compNode");
    Probe* shape = probe(1);
    NodeBase* node = duplicator(row(1), {shape}, comp);
    struct Step {
        double frame;
        double x;
        num2<double> velocity;
    };
    for (const Step& step :
         {Step{10, 0, {0, 0}}, Step{11, 5, {5, 0}}, Step{11, 5, {0, 0}}, Step{10, 0, {0, 0}}}) {
        SCOPED_TRACE(step.frame);
        PointData points;
        points.positions = {{step.x, 0}};
        distribution->setAttr("out", Var(points));
        comp->timeAttr()->setValue(Var(step.frame));
        shape->seen.clear();
        meshOf(node, "polyMesh");
        ASSERT_FALSE(shape->seen.empty());
        EXPECT_EQ(shape->seen.back().velocity, step.velocity);
    }
}

TEST_F(DuplicatorTest, RotationLinesAndFitModes) {
    struct Case {
        const char* name;
        Line2D line;
        int fitMode;
        num2<double> cell;
        SkMatrix expected;
    };
    const Case cases[] = {
        {"down", {{0, 0}, {0, -1}}, 0, {}, SkMatrix::RotateDeg(270)},
        {"left", {{0, 0}, {-1, 0}}, 0, {}, SkMatrix::RotateDeg(180)},
        {"a tiny negative angle", {{0, 0}, {1, -1e-17}}, 0, {}, SkMatrix()},
        {"stretch", {{0, 0}, {1, 0}}, 1, {10, 20}, SkMatrix::Scale(2, 4)},
        {"uniform fit", {{0, 0}, {1, 0}}, 2, {10, 20}, SkMatrix::Scale(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointData points;
        points.positions = {{0, 0}};
        points.rotationLines = {c.line};
        points.useRotations = true;
        points.sizes = {c.cell};
        points.fitMode = c.fitMode;
        NodeBase* node = duplicator(points, {probe(5)});
        const PolyMesh mesh = meshOf(node, "polyMesh");
        ASSERT_EQ(mesh.submeshes.size(), 1u);
        const SkMatrix m = mesh.submeshes[0].transform();
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(m.get(i), c.expected.get(i), 1e-5) << i;
    }
}

TEST_F(DuplicatorTest, FitToAnEmptyCopyKeepsTheScale) {
    PointData points = row(1);
    points.sizes = {{10, 20}};
    points.fitMode = 2;
    NodeBase* node = duplicator(points, {});
    const SkMatrix m = meshOf(node, "polyMesh").submeshes.at(0).transform();
    EXPECT_TRUE(m.isFinite());
    EXPECT_EQ(m.getScaleX(), 1);
}

TEST_F(DuplicatorTest, IndexContextOutsideAnyCopyIsZero) {
    NodeBase* node = duplicator(row(2), {probe(1)});
    EXPECT_EQ(node->getAttr("indexContext").as<int>(), 0);
}

TEST_F(DuplicatorTest, ShapeChangesReachTheCopies) {
    Probe* shape = probe(10);
    NodeBase* node = duplicator(row(2), {shape});
    EXPECT_EQ(copyWidths(node), (std::vector<double>{10, 10}));
    shape->setAttr("size", Var(4.0));
    EXPECT_EQ(copyWidths(node), (std::vector<double>{4, 4}));
}

} // namespace
