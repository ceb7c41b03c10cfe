#include "core/scene/s11n/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(Version, FileVersionsCompareAgainstThresholds) {
    struct Case {
        const char* file;
        const char* threshold;
        bool older;
    };
    const Case cases[] = {
        {"1.0.39", "1.0.40", true},
        {"1.0.40", "1.0.40", false},
        {"1.1.0", "1.0.40", false},
        {"1.0.9", "1.0.10", true},
        {"2.0.0", "10.0.0", true},
        // Short forms gain ".0" once: 1.0 is 1.0.0, while 1 stays short and does not parse.
        {"1.0", "1.0.0", false},
        {"1.0", "1.0.1", true},
        {"1", "1.0.0", true},
        // Pre-releases rank below their release and by kind and number; the tag's case does not matter.
        {"1.0.5-beta", "1.0.5", true},
        {"1.0.5-rc", "1.0.5", true},
        {"1.0.5-alpha", "1.0.5-beta", true},
        {"1.0.5-beta", "1.0.5-BETA", false},
        {"1.0.5-BETA", "1.0.5-beta", false},
        {"1.0.5-beta.2", "1.0.5-beta.10", true},
        {"1.0.5-rc.1", "1.0.5-rc", false},
        // What follows a complete version is ignored.
        {"1.0.5.7", "1.0.5", false},
        {"1.0.5abc", "1.0.5", false},
        {"1.0.5-beta+x", "1.0.5-beta", false},
        // A file version that does not parse is older than everything.
        {"", "0.0.0", true},
        {"1.0.256", "0.0.0", true},
        {"1.0.5-gamma", "0.0.0", true},
        {"1.0.5-al", "0.0.0", true},
        {"1.0.5-beta.", "0.0.0", true},
        {"1..5", "0.0.0", true},
        {"a.b.c", "0.0.0", true},
        // A threshold that does not parse is never above a file.
        {"1.0.0", "", false},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " < " + c.threshold);
        EXPECT_EQ(orrery::compareVersionStrings(c.file, c.threshold), c.older);
    }
}

TEST(Version, ParsedFieldsAndLimits) {
    const std::optional<s11n::Version> version = s11n::parseVersionString("255.0.7-Rc.255");
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, (s11n::Version{255, 0, 7, 2, 255}));
    EXPECT_FALSE(s11n::parseVersionString("1.0.5-rc.256"));
    EXPECT_EQ(s11n::parseVersionString(s11n::currentVersion), (s11n::Version{1, 0, 40, 3, 0}));
}

} // namespace
