#include "core/scene/PrimaryNode.h"

#include "core/graph/NodeBase.h"
#include "tests/core/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PrimaryNode, OnlyElementsOfTheirOwnArePrimary) {
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    const auto make = [&scene](const char* type, NodeBase* parent) {
        NodeBase* node = scene.createNode(type, "");
        if (parent)
            scene.parentNode(node->getId(), parent->getId(), false, false);
        return node;
    };
    NodeBase* folder = make("hiddenFolder", nullptr);
    NodeBase* inFolder = make("rectangleShape", folder);
    NodeBase* belowThat = make("rectangleShape", inFolder);
    NodeBase* hiddenMaterial = make("strokeMaterial", nullptr);
    hiddenMaterial->setAttr("showInProjectWindow", Var(false));
    struct Case {
        const char* what;
        NodeBase* node;
        bool primary;
    };
    const Case cases[] = {
        {"null", nullptr, false},
        {"not an element", make("keyframe", nullptr), false},
        {"a default node", scene.getNode("renderQueue#1"), false},
        {"a hidden folder", folder, false},
        {"inside a hidden folder", inFolder, false},
        {"two levels below one", belowThat, true},
        {"hidden from the project window", hiddenMaterial, false},
        {"shown in the project window", make("colorMaterial", nullptr), true},
        {"a shape", make("rectangleShape", nullptr), true},
        {"the composition", scene.getNode("compNode#1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orrery::isPrimaryNode(&scene, c.node), c.primary);
    }
}

} // namespace
