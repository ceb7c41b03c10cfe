#include "core/graph/ControlCenter.h"

#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeRegistry.h"
#include "tests/core/nodes/CoreNodeTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const ControlCenter& center) {
    std::vector<std::string> result;
    for (std::uint64_t i = 0; i < center.size(); ++i)
        result.push_back(center.getAttribute(i).toString());
    return result;
}

TEST(ControlCenter, KeepsPinnedPathsInOrderWithoutDuplicates) {
    struct Step {
        char op;
        AttributePath path;
        std::vector<std::string> after;
    };
    const Step steps[] = {
        {'+', {"a#1", "x"}, {"a#1.x"}},
        {'+', {"a#1", "x"}, {"a#1.x"}},
        {'+', {"b#1", "y.z"}, {"a#1.x", "b#1.y.z"}},
        {'+', {"b#1.y", "z"}, {"a#1.x", "b#1.y.z"}},
        {'+', {"c#1", "w"}, {"a#1.x", "b#1.y.z", "c#1.w"}},
        {'-', {"d#1", "w"}, {"a#1.x", "b#1.y.z", "c#1.w"}},
        {'-', {"a#1", "x"}, {"b#1.y.z", "c#1.w"}},
        {'+', {"a#1", "x"}, {"b#1.y.z", "c#1.w", "a#1.x"}},
        // Spelt with the dot on the other side of the split, the path is the same entry.
        {'-', {"b#1.y", "z"}, {"c#1.w", "a#1.x"}},
        {'+', {"b#1", "y.z"}, {"c#1.w", "a#1.x", "b#1.y.z"}},
    };
    ControlCenter center;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(1, step.op) + step.path.toString());
        if (step.op == '+')
            center.addAttribute(step.path);
        else
            center.removeAttribute(step.path);
        EXPECT_EQ(texts(center), step.after);
        EXPECT_EQ(center.hasAttribute(step.path), step.op == '+');
    }
    EXPECT_TRUE(center.hasAttribute({"b#1.y", "z"}));
    EXPECT_EQ(center.getAttribute(2), AttributePath("b#1", "y.z"));

    const std::vector<AttributePath> copy = center.getAttributePaths();
    center.removeAttribute({"c#1", "w"});
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0], AttributePath("c#1", "w"));
    EXPECT_EQ(center.size(), 2u);

    center.clear();
    EXPECT_EQ(center.size(), 0u);
    EXPECT_FALSE(center.hasAttribute({"a#1", "x"}));
    center.addAttribute({"a#1", "x"});
    EXPECT_EQ(texts(center), std::vector<std::string>{"a#1.x"});
}

TEST(ControlCenter, EveryCompositionOwnsOne) {
    NodeRegistry registry;
    orrery::test::defineCoreNodeTypes(registry);
    auto first = registry.definition("compNode")->create();
    auto second = registry.definition("compNode")->create();
    ControlCenter* center = static_cast<CompNode*>(first.get())->getControlCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_NE(center, static_cast<CompNode*>(second.get())->getControlCenter());
    center->addAttribute({"compNode#1", "inTime"});
    EXPECT_EQ(static_cast<CompNode*>(second.get())->getControlCenter()->size(), 0u);
}

} // namespace
