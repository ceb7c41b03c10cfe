#include "api/NodeSetupRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NodeSetupRegistryTest = orrery::test::LogCaptureTest;

TEST_F(NodeSetupRegistryTest, SetUpsMatchTheNodesOwnTypeAndTheFirstStays) {
    std::vector<std::string> ran;
    NodeSetupRegistry registry;
    registry.setSetup("shape", [&](NodeBase*) { ran.push_back("shape"); });
    registry.setSetup("shape", [&](NodeBase*) { ran.push_back("second"); });
    EXPECT_TRUE(log.contains(spdlog::level::err, "Node set-up for 'shape' is already registered."));

    NodeDefinition shape("shape");
    NodeDefinition* circle = shape.createInherited("circle");
    registry.getSetup (&shape)(nullptr);
    EXPECT_EQ(ran, std::vector<std::string>{"shape"});
    EXPECT_FALSE(registry.getSetup(circle));
    EXPECT_FALSE(registry.getSetup(nullptr));
    delete circle;

    EXPECT_FALSE(registry.getExtraSetup());
    registry.setExtraSetup([&](NodeBase*) { ran.push_back("extra"); });
    registry.setExtraSetup([&](NodeBase*) { ran.push_back("extra replaced"); });
    registry.getExtraSetup()(nullptr);
    EXPECT_EQ(ran.back(), "extra replaced");
    EXPECT_EQ(&NodeSetupRegistry::Default(), &NodeSetupRegistry::Default());
}

} // namespace
