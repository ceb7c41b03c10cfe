#include "core/graph/AttrTypeCheck.h"

#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

class AttrTypeCheckTest : public orrery::test::GraphTest {};

TEST_F(AttrTypeCheckTest, NumbersTuplesAndColoursWhoseDefinitionAllowsIt) {
    NodeDefinition* definition = define("item", {{"text", "string"},
                                                 {"size", "int2"},
                                                 {"scale", "double"},
                                                 {"locked", "double"},
                                                 {"tint", "color"},
                                                 {"visible", "bool"},
                                                 {"position", "double3"}});
    definition->getAttribute("locked")->allowsExpressions = false;
    definition->getAttribute("text")->allowsExpressions = true;
    const auto node = create("item");
    const struct {
        const char* id;
        bool allowed;
    } cases[] = {{"text", false}, {"size", true},     {"scale", true},    {"locked", false},
                 {"tint", true},  {"visible", false}, {"position", true}, {"position.x", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(orrery::attrTypeCheck(node->getNodeAttribute(c.id)), c.allowed);
    }
    EXPECT_FALSE(orrery::attrTypeCheck(nullptr));
}

} // namespace
