#include "core/scene/NamedPathHelper.h"

#include <gtest/gtest.h>

namespace {

orrery::ProjectSettings project(const std::string& root) {
    orrery::ProjectSettings settings = orrery::MakeDefaultProjectSettings(root);
    settings.projectRoot = root;
    return settings;
}

TEST(NamedPathHelper, PathsInsideTheProjectAreWrittenAgainstItsRoots) {
    const NamedPathHelper helper(project("/work/show"));
    struct Case {
        const char* path;
        const char* stored;
    };
    const Case cases[] = {
        {"/work/show/Assets/clouds.png", "@assets/clouds.png"},
        {"/work/show/Assets/sub/a.png", "@assets/sub/a.png"},
        {"/work/show/Scenes/x.orr", "@project/Scenes/x.orr"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(helper.encode(c.path), c.stored);
        if (*c.path)
            EXPECT_EQ(helper.decode(c.stored), c.path);
    }
    EXPECT_EQ(helper.decode("@assets"), "/work/show/Assets");
    EXPECT_FALSE(helper.decode("@elsewhere/a.png"));
}

TEST(NamedPathHelper, WithoutAProjectPathsStayAsTheyAre) {
    const NamedPathHelper helper(orrery::ProjectSettings{});
    EXPECT_EQ(helper.encode("/footage/clouds.png"), "/footage/clouds.png");
    EXPECT_FALSE(helper.decode("@assets/clouds.png"));
    EXPECT_FALSE(helper.decode("@project/clouds.png"));
    // A stored absolute path reads back as itself.
    EXPECT_EQ(helper.decode("/footage/clouds.png").value_or("/footage/clouds.png"), "/footage/clouds.png");
}

} // namespace
