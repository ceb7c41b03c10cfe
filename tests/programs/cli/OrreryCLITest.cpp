#include "programs/cli/OrreryCLI.h"

#include "api/CallbackManager.h"
#include "api/Paths.h"
#include "applayer/analytics/IAnalytics.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/Color.h"
#include "programs/cli/CommandSession.h"
#include "tests/support/UserFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The application object of the command line: no window, no playback, nothing reported, the commands
// node definitions read and an empty 1920 by 1080 scene.
TEST(OrreryCLI, StartsWithAnEmptySceneAndNoInterface) {
    orrery::test::UserFolders user;
    orrery::paths::assetsDirectory = std::string(ORRERY_SOURCE_DIR) + "/assets";
    CommandSession session(false);
    OrreryCLI* app = session.app();
    EXPECT_EQ(app->gui(), nullptr);
    EXPECT_EQ(app->playback(), nullptr);
    EXPECT_FALSE(app->analytics()->isReportingEnabled());
    ASSERT_TRUE(NodeRegistry::instance());
    EXPECT_TRUE(NodeRegistry::instance()->definition("duplicator"));
    CompNode* comp = app->getComp();
    ASSERT_TRUE(comp);
    EXPECT_EQ(app->scene()->compKeys().size(), 1u);
    EXPECT_EQ(comp->getResolution(), (num2<int>{1920, 1080}));
    EXPECT_EQ(comp->getStartFrame(), 0);
    EXPECT_EQ(comp->getEndFrame(), 249);
    EXPECT_EQ(comp->getFPS(), 25.0);
    EXPECT_EQ(comp->getBackground(), Color::fromArgb(255, 255, 255, 255));
}

} // namespace
