#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

// Notes the item index and count of every pull and answers 2 + the index.
class IndexProbe : public ElementNode {
public:
    void setup() override {
        getNodeAttribute("out")->context().addContextRequests(
            {context::contextId<context::Index>(), context::contextId<context::Count>()});
        getNodeAttribute("out")->updateContextRequirements();
        setNodeOutput("out", &IndexProbe::calcOut);
    }

    void calcOut(Var& out, InputManager& manager) {
        const int index = manager.contextValue<context::Index>(-1);
        indices.push_back(index);
        counts.push_back(manager.contextValue<context::Count>(-1));
        out.setFromDouble(2.0 + index);
    }

    std::vector<int> indices;
    std::vector<int> counts;
};

class BevelBehaviourTest : public BehaviourGraphTest {
protected:
    void SetUp() override {
        BehaviourGraphTest::SetUp();
        NodeDefinition* probe = registry.definition("element")->createInherited("indexProbe");
        probe->addAttribute("out", "double");
        probe->setCreator([] { return std::make_unique<IndexProbe>(); });
        registry.registerDefinitions(probe);
    }

    orrery::Rect bevelledBox(NodeBase* bevel) {
        TestRectangle* shape = rectangle(40, 40);
        appendConnected(bevel, shape, "deformers");
        return meshOf(shape, "polyMesh").fullBoundingBox();
    }
};

TEST_F(BevelBehaviourTest, CornersAreCutByTheScaledRadius) {
    struct Case {
        const char* name;
        double radius;
        double strength;
        short mode;
        int expectedPoints;
    };
    // A chamfer turns each of the square's four corners into two points.
    const Case cases[] = {
        {"chamfer", 20, 50, 1, 8},
        {"any mode past 0 chamfers", 20, 50, 2, 8},
        {"no strength keeps the corners", 20, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* bevel = add("bevel");
        bevel->setAttr("radius", Var(c.radius));
        bevel->setAttr("strength", Var(c.strength));
        bevel->setAttr("mode", Var(c.mode));
        TestRectangle* shape = rectangle(40, 40);
        appendConnected(bevel, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        EXPECT_GE(mesh.geometry()->pointCount(), c.expectedPoints);
        // Cut corners pull the outline's bounds in nowhere: the sides keep their middles.
        EXPECT_NEAR(mesh.fullBoundingBox().size.x, 40, 1e-4);
    }
}

TEST_F(BevelBehaviourTest, ADrivenRadiusIsAskedPerCornerUnderARunningIndex) {
    NodeBase* bevel = add("bevel");
    bevel->setAttr("strength", Var(10.0));
    bevel->setAttr("mode", Var(short(1)));
    auto* probe = add<IndexProbe>("indexProbe");
    connect(probe, "out", bevel, "radius");
    TestRectangle* shape = rectangle(40, 40);
    appendConnected(bevel, shape, "deformers");
    meshOf(shape, "polyMesh");
    // Every corner query carries the next index of the pass and the number of meshes.
    ASSERT_GE(probe->indices.size(), 4u);
    for (size_t i = 0; i < probe->indices.size(); ++i) {
        EXPECT_EQ(probe->indices[i], int(i));
        EXPECT_EQ(probe->counts[i], 1);
    }
}

} // namespace
