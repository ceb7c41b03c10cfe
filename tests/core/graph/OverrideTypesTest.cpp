#include "core/graph/OverrideTypes.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OverrideTypes, DecideFromTypeNameAndConnection) {
    struct Case {
        std::string type;
        bool connected;
        bool overrideOk;
        bool componentOk;
        int slot;
    };
    const Case cases[] = {
        {"double2", false, true, true, 5},     {"double2", true, false, false, 5},
        {"polyMesh", true, false, true, -1},   {"polyMesh", false, false, true, -1},
        {"enum", false, false, true, -1},      {"nodeId", false, false, true, 14},
        {"nodeId", true, false, true, 14},     {"assetId", true, false, true, 16},
        {"gradient", false, false, false, -1}, {"double", false, true, true, 4},
        {"color", false, true, true, 6},       {"string", false, true, true, 7},
        {"font", false, true, true, 8},        {"richText", false, true, true, 9},
        {"double3", false, true, true, 10},    {"int", false, true, true, 11},
        {"int2", false, true, true, 12},       {"bool", false, true, true, 13},
        {"double4", false, true, true, 15},    {"int4", false, true, true, 17},
        {"Double", false, false, false, -1},
    };
    const AttributeDefinition sourceDefinition("source", "double2");
    Attribute source(&sourceDefinition, "source", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + (c.connected ? " connected" : ""));
        const AttributeDefinition definition("value", c.type);
        Attribute attr(&definition, "value", nullptr);
        if (c.connected)
            source.port().addOutput(&attr);
        EXPECT_EQ(orrery::isSupportedOverrideType(&attr), c.overrideOk);
        EXPECT_EQ(orrery::isSupportedComponentType(&attr), c.componentOk);
        EXPECT_EQ(orrery::indexForOverrideType(&attr), c.slot);
    }
}

TEST(OverrideTypes, NullAttributesQualifyForNothing) {
    EXPECT_FALSE(orrery::isSupportedOverrideType(nullptr));
    EXPECT_FALSE(orrery::isSupportedComponentType(nullptr));
    EXPECT_EQ(orrery::indexForOverrideType(nullptr), -1);
}

} // namespace
