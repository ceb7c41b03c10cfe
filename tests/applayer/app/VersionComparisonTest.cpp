#include "applayer/app/VersionComparison.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VersionComparison, ComparesDottedVersionsByTheirNumbers) {
    struct Case {
        std::string first;
        std::string second;
        bool older;
    };
    const Case cases[] = {
        {"1.0.40", "1.0.41", true},
        {"1.0.41", "1.0.40", false},
        {"1.0.40", "1.0.40", false},
        {"1.2", "1.2.0", false},
        {"1.1", "1.2.0", true},
        {"1.9.0", "1.10.0", true},
        {"1.10.0", "1.9.0", false},
        {"2.0.3-beta", "2.0.3", true},
        {"2.0.3-alpha.9", "2.0.3-beta", true},
        {"2.0.3-RC.2", "2.0.3-rc.1", false},
        {"2.0.3-rc5", "2.0.3-rc.0", false},
        {"1.2.3.4", "1.2.3", false},
        {"1.2.3 beta", "1.2.4", true},
        // A text that does not parse: as the first it is older than any version that parses; as the
        // second nothing is older than it.
        {"1.0.256", "1.0.0", true},
        {"1.0.0", "1.0.256", false},
        {"", "1.0.0", true},
        {"1.0.0", "", false},
        {"2", "0.0.1", true},
        {"1.0.", "0.0.1", true},
        {"1.0.0-gamma", "0.0.1", true},
        {"1.0.0-rc.", "0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " against " + c.second);
        EXPECT_EQ(orrery::isOlderVersion(c.first, c.second), c.older);
    }
}

} // namespace
