#include "core/nodes/CompositionReference.h"
#include "core/nodes/CompNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

// A host composition at 25 frames per second holding a reference to an origin at 50.
class CompositionReferenceTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        host = add<CompNode>("compNode");
        host->setAttr("fps", Var(25.0));
        origin = add<CompNode>("compNode");
        origin->setAttr("fps", Var(50.0));
        reference = add<CompositionReference>("compositionReference", host);
        connect(origin, "id", reference, "composition");
    }

    PolyMesh assembled() { return reference->getAttr("polyMesh").as<PolyMesh>(); }

    CompNode* host = nullptr;
    CompNode* origin = nullptr;
    CompositionReference* reference = nullptr;
};

TEST_F(CompositionReferenceTest, TheOriginIsShownAtItsOwnTime) {
    EXPECT_EQ(reference->origin(), origin);
    EXPECT_EQ(reference->originId(), origin->getId());
    reference->setHierarchyOffset(10);
    reference->setAttr("time", Var(15.0));
    EXPECT_DOUBLE_EQ(reference->getAttr("timeOffset").as<double>(), 10.0);
    EXPECT_DOUBLE_EQ(reference->timeInOrigin(nullptr), 10.0);

    origin->setAttr("startFrame", Var(10));
    origin->setAttr("endFrame", Var(110));
    EXPECT_EQ(reference->getAttr("length").as<int>(), 100);

    // Outside a composition the frame rates are not compared.
    auto* loose = add<CompositionReference>("compositionReference");
    connect(origin, "id", loose, "composition");
    loose->setAttr("time", Var(15.0));
    EXPECT_DOUBLE_EQ(loose->timeInOrigin(nullptr), 15.0);
}

TEST_F(CompositionReferenceTest, LayersTakeTheirPlacesUnderOneContainer) {
    EXPECT_TRUE(assembled().submeshes.size() == 1 && assembled().submeshes.front().submeshes.empty())
        << "an empty origin gives the container alone";

    TestRectangle* shown = rectangle(10, 10, origin);
    shown->setAttr("opacity", Var(50.0));
    TestRectangle* hidden = rectangle(12, 12, origin);
    hidden->setAttr("hidden", Var(true));
    TestRectangle* switchedOff = rectangle(14, 14, origin);
    switchedOff->setAttr("guideLayer", Var(2));
    TestRectangle* guide = rectangle(16, 16, origin);
    guide->setAttr("guideLayer", Var(1));
    guide->setAttr("position", Var(num3<double>{20, 0, 0}));
    reference->setAttr("opacity", Var(50.0));

    const PolyMesh mesh = assembled();
    EXPECT_TRUE(mesh.isCompositionReference);
    EXPECT_DOUBLE_EQ(mesh.opacity(), 0.5);
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    const std::vector<PolyMesh>& layers = mesh.submeshes.front().submeshes;
    ASSERT_EQ(layers.size(), 4u);
    struct Case {
        const char* name;
        double width;
        bool visible;
        bool isGuide;
        double opacity;
    };
    const Case cases[] = {
        {"shown at its own opacity", 10, true, false, 0.5},
        {"hidden: empty and invisible", 0, false, false, 1.0},
        {"guide 2: its geometry, invisible", 14, false, true, 1.0},
        {"guide 1: visible and marked", 16, true, true, 1.0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(layers[i].fullBoundingBox().size.x, c.width);
        EXPECT_EQ(layers[i].visible(), c.visible);
        EXPECT_EQ(layers[i].isGuide, c.isGuide);
        EXPECT_DOUBLE_EQ(layers[i].opacity(), c.opacity);
        EXPECT_FALSE(layers[i].inheritsStyle);
    }
    EXPECT_DOUBLE_EQ(layers[3].fullBoundingBox().position.x, 12.0) << "placed by its layer transform";
}

TEST_F(CompositionReferenceTest, ACompositionThatShowsItselfIsDrawnEmptyWithOneWarning) {
    rectangle(10, 10, origin);
    // The graph refuses the connection once the reference lies inside its origin, so it is moved in
    // afterwards, as a scene edit may.
    auto* inner = add<CompositionReference>("compositionReference");
    connect(origin, "id", inner, "composition");
    graph.parentNode(inner, origin);
    log.clear();
    const PolyMesh mesh = inner->getAttr("polyMesh").as<PolyMesh>();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Composition reference " + inner->getId() +
                                        " shows a composition that contains it; it is drawn empty."}));
    ASSERT_EQ(mesh.submeshes.size(), 1u);

    // Through another composition: the host shows the origin, which shows the host.
    auto* back = add<CompositionReference>("compositionReference");
    connect(host, "id", back, "composition");
    graph.parentNode(inner, nullptr);
    graph.parentNode(back, origin);
    log.clear();
    reference->getAttr("polyMesh");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Composition reference " + back->getId() +
                                        " shows a composition that contains it; it is drawn empty."}));
}

} // namespace
