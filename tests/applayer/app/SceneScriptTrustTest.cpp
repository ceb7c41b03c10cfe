#include "applayer/app/SceneScriptTrust.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class SceneScriptTrustTest : public orrery::test::LogCaptureTest {
protected:
    void TearDown() override { orrery::setSceneScriptsTrusted(false); }
};

TEST_F(SceneScriptTrustTest, SceneScriptsAreRefusedUntilTrusted) {
    EXPECT_FALSE(orrery::sceneScriptsTrusted());
    const int refusedBefore = orrery::refusedSceneScriptCalls();
    EXPECT_TRUE(orrery::allowSceneScriptCall("writeFile", false));
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(orrery::allowSceneScriptCall("writeFile", true));
    EXPECT_EQ(orrery::refusedSceneScriptCalls(), refusedBefore + 1);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"JavaScript: writeFile refused for a script stored in the "
                                       "scene; allow it with --trust-scene-scripts."});
    orrery::setSceneScriptsTrusted(true);
    EXPECT_TRUE(orrery::allowSceneScriptCall("writeFile", true));
    EXPECT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(orrery::refusedSceneScriptCalls(), refusedBefore + 1);
}

} // namespace
