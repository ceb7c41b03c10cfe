#include "core/scene/ResourceType.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using ResourceTypeTest = orrery::test::LogCaptureTest;

TEST_F(ResourceTypeTest, TextsSplitIntoDataTypeAndAction) {
    struct Case {
        const char* text;
        const char* dataType;
        const char* action;
        bool refused;
    };
    const Case cases[] = {
        {"orrery.component.copy", "component", "copy", false},
        {"orrery.scenefile", "scenefile", "", false},
        {"orrery.component.copy.extra.more", "component", "copy", false},
        {"orrery..copy", "", "copy", false},
        {"orrery.", "", "", false},
        {"orrery", "", "", true},
        {"", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        const ResourceType type(c.text);
        EXPECT_EQ(type.dataType, c.dataType);
        EXPECT_EQ(type.action, c.action);
        const std::string message =
            std::string("Invalid resource type, format should be [orrery.datatype.optionalaction]: ") +
            c.text;
        EXPECT_EQ(log.contains(spdlog::level::debug, message), c.refused);
    }
}

} // namespace
