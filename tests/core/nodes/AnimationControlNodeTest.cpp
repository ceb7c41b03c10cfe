#include "core/graph/NodeBase.h"
#include "tests/core/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationControlNode, OutputsItsAmountOnlyWhileActive) {
    orrery::test::SceneFixture fixture;
    NodeBase* control = fixture.scene.createNode("animationControl", "");
    ASSERT_TRUE(control);
    struct Case {
        double amount;
        bool active;
        double out;
    };
    const Case cases[] = {{42.5, true, 42.5}, {42.5, false, -1.0}, {0.0, true, 0.0}, {-1.0, true, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.active ? " active" : " inactive"));
        control->setAttr("amount", Var(c.amount));
        control->setAttr("active", Var(c.active));
        EXPECT_EQ(control->getAttr("out").as<double>(), c.out);
    }
}

} // namespace
