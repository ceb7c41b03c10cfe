#include "tests/core/nodes/distributions/DistributionTestSupport.h"

namespace orrery::test {
namespace {

using ApplyLayoutTest = DistributionTest;

// Two boxes stored in place: 10 by 10 at the origin and 20 by 10 to its right.
PolyMesh twoBoxes() {
    PolyMesh mesh;
    mesh.submeshes.emplace_back(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    mesh.submeshes.emplace_back(polyline({{20, 0}, {40, 0}, {40, 10}, {20, 10}}, true));
    return mesh;
}

TEST_F(ApplyLayoutTest, MeshesAtTheLevelMoveOntoTheirRectangles) {
    const struct {
        const char* name;
        int level;
        bool hidden;
        std::vector<Rect> boxes;
    } cases[] = {
        {"the copies in a row", 1, false, {Rect({-50, -5}, {10, 10}), Rect({-40, -5}, {20, 10})}},
        {"switched off", 1, true, {Rect({0, 0}, {10, 10}), Rect({20, 0}, {20, 10})}},
        {"deeper than the tree", 5, false, {Rect({0, 0}, {10, 10}), Rect({20, 0}, {20, 10})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shape = add<TestOutline>("testOutline");
        shape->mesh = twoBoxes();
        NodeBase* deformer = add("applyLayout");
        deformer->setAttr("level", Var(c.level));
        deformer->setAttr("resolution", Var(num2<double>{100, 100}));
        deformer->setAttr("hidden", Var(c.hidden));
        NodeBase* row = add("horizontalLayout");
        row->setAttr("spacing", Var(0.0));
        connect(row, "out", deformer, "layout");
        appendConnected(deformer, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        ASSERT_EQ(mesh.submeshes.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const Rect box = mesh.submeshes[i].geometry()->boundingRect();
            EXPECT_NEAR(box.position.x, c.boxes[i].position.x, 1e-4);
            EXPECT_NEAR(box.position.y, c.boxes[i].position.y, 1e-4);
            EXPECT_NEAR(box.size.x, c.boxes[i].size.x, 1e-4);
        }
    }
}

} // namespace
} // namespace orrery::test
