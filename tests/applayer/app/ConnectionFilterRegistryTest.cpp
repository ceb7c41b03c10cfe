#include "applayer/app/ConnectionFilterRegistry.h"
#include "core/graph/AttributePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ConnectionFilterRegistry, AConnectionPassesOnlyWhenEveryFilterAcceptsIt) {
    ConnectionFilterRegistry registry;
    const AttributePath fromShape("shape#1.out");
    const AttributePath toLookAt("lookAt#1.target");
    EXPECT_TRUE(registry.allows(fromShape, toLookAt));

    std::vector<std::string> asked;
    // Refuses any connection into a "lookAt" node.
    registry.addFilter([&](const AttributePath& source, const AttributePath& target) {
        asked.push_back("first " + source.toString() + " -> " + target.toString());
        return target.nodeId.rfind("lookAt", 0) != 0;
    });
    registry.addFilter([&](const AttributePath&, const AttributePath&) {
        asked.push_back("second");
        return true;
    });
    EXPECT_FALSE(registry.allows(fromShape, toLookAt));
    EXPECT_EQ(asked, std::vector<std::string>{"first shape#1.out -> lookAt#1.target"});
    asked.clear();
    EXPECT_TRUE(registry.allows(toLookAt, fromShape));
    EXPECT_EQ(asked, (std::vector<std::string>{"first lookAt#1.target -> shape#1.out", "second"}));
}

} // namespace
