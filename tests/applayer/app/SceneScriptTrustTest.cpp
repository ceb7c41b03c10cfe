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
    EXPECT_TRUE(orrery::allowSceneScriptCall("writeFile", false));
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(orrery::allowSceneScriptCall("writeFile", true));
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"JavaScript: writeFile refused for a script stored in the "
                                       "scene; allow it with --trust-scene-scripts."});
    orrery::setSceneScriptsTrusted(true);
    EXPECT_TRUE(orrery::allowSceneScriptCall("writeFile", true));
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(SceneScriptTrustTest, RefusalsCountAgainstTheInnermostRun) {
    EXPECT_FALSE(orrery::SceneScriptRun::storedInScene());
    orrery::SceneScriptRun outer(true);
    EXPECT_TRUE(orrery::SceneScriptRun::storedInScene());
    {
        orrery::SceneScriptRun inner(false);
        EXPECT_FALSE(orrery::SceneScriptRun::storedInScene());
        EXPECT_TRUE(orrery::allowSceneScriptCall("exec", orrery::SceneScriptRun::storedInScene()));
        orrery::SceneScriptRun::noteRefusal();
        EXPECT_EQ(inner.refusedCalls(), 1);
    }
    EXPECT_EQ(outer.refusedCalls(), 0);
    EXPECT_FALSE(orrery::allowSceneScriptCall("exec", orrery::SceneScriptRun::storedInScene()));
    EXPECT_EQ(outer.refusedCalls(), 1);
}

} // namespace
