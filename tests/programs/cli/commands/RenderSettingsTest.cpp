#include "applayer/render/RenderSettings.h"
#include "api/Paths.h"
#include "core/nodes/CompNode.h"
#include "programs/cli/CommandSession.h"
#include "programs/cli/OrreryCLI.h"
#include "programs/cli/commands/Render.h"
#include "programs/cli/commands/RenderCommand.h"
#include "tests/support/TestData.h"
#include "tests/support/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

TEST(RenderCommand, ProResCodecNamesInAnyCase) {
    const std::pair<const char*, int> cases[] = {{"422HQ", 0},    {"422hq", 0}, {"422", 1},    {"422LT", 2},
                                                 {"422proxy", 3}, {"4444", 4},  {"4444xq", 5}, {"", 1},
                                                 {"444", 1},      {"prores", 1}};
    for (const auto& [name, index] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(commands::proResCodecFromName(name), index);
    }
}

// The options become the render's settings on the loaded scene.
TEST(RenderCommand, OptionsBecomeRenderSettings) {
    orrery::test::UserFolders user;
    orrery::paths::assetsDirectory = std::string(ORRERY_SOURCE_DIR) + "/assets";
    CommandSession session(false);
    OrreryCLI* app = session.app();
    ASSERT_TRUE(app->loadScene(orrery::test::dataPath("scene/duplicated-squares.orr")));
    CompNode* active = app->getComp();
    ASSERT_TRUE(active);

    using R = commands::Render;
    using S = orrery::RenderSettings;
    struct Case {
        const char* name;
        std::function<void(R&)> options;
        std::function<bool(const S&)> check;
    };
    const Case cases[] = {
        {"defaults", [](R&) {},
         [&](const S& s) {
             return s.composition == active && s.startFrame == 0 && s.endFrame == 0 && s.singleFrame &&
                    s.fileName == "output" && s.backend == 1 && s.resolutionScale == 1.0 && s.padding == 5 &&
                    s.step == 1 && s.format == "png" && s.pngCompression == 0 && s.videoQuality == 2 &&
                    s.webmCodec == 0 && s.proResCodec == 1 && !s.dynamicRendering &&
                    s.outputDirectory == orrery::paths::desktopDir();
         }},
        {"frame over range",
         [](R& r) {
             r.frame = 7;
             r.startFrame = 1;
             r.endFrame = 2;
         },
         [](const S& s) { return s.startFrame == 7 && s.endFrame == 7 && s.singleFrame; }},
        {"range",
         [](R& r) {
             r.startFrame = 1;
             r.endFrame = 2;
         },
         [](const S& s) { return s.startFrame == 1 && s.endFrame == 2 && !s.singleFrame; }},
        {"start alone", [](R& r) { r.startFrame = 4; },
         [](const S& s) { return s.startFrame == 0 && s.endFrame == 0 && s.singleFrame; }},
        {"cpu", [](R& r) { r.backend = "cpu"; }, [](const S& s) { return s.backend == 0; }},
        {"CPU", [](R& r) { r.backend = "CPU"; }, [](const S& s) { return s.backend == 1; }},
        {"scale", [](R& r) { r.scale = 50; }, [](const S& s) { return s.resolutionScale == 0.5; }},
        {"quality high", [](R& r) { r.mp4Quality = 7; }, [](const S& s) { return s.videoQuality == 3; }},
        {"quality low", [](R& r) { r.mp4Quality = -2; }, [](const S& s) { return s.videoQuality == 0; }},
        {"bitrate",
         [](R& r) {
             r.mp4Quality = 1;
             r.mp4Bitrate = 8;
         },
         [](const S& s) { return s.videoQuality == 4 && s.bitrate == 8.0; }},
        {"vp8", [](R& r) { r.webmCodec = "vp8"; }, [](const S& s) { return s.webmCodec == 1; }},
        {"vp9", [](R& r) { r.webmCodec = "VP9"; }, [](const S& s) { return s.webmCodec == 0; }},
        {"prores", [](R& r) { r.proResCodec = "4444XQ"; }, [](const S& s) { return s.proResCodec == 5; }},
        {"dynamic count",
         [](R& r) {
             r.dynamicCount = 3;
             r.dynamicRange = {2, 5};
         },
         [](const S& s) { return s.dynamicRendering && s.dynamicCount == 3 && s.dynamicRangeStart == 0; }},
        {"dynamic range",
         [](R& r) {
             r.dynamicRange = {2, 5};
         },
         [](const S& s) { return s.dynamicRendering && s.dynamicRangeStart == 2 && s.dynamicRangeEnd == 5; }},
        {"composition", [](R& r) { r.composition = "compNode#1"; },
         [&](const S& s) { return s.composition == active; }},
        {"not a composition", [](R& r) { r.composition = "renderQueueItem#1"; },
         [](const S& s) { return s.composition == nullptr; }},
        {"name and format",
         [](R& r) {
             r.name = "shot";
             r.format = "jpeg";
             r.jpegQuality = 80;
             r.padding = 3;
             r.step = 2;
         },
         [](const S& s) {
             return s.fileName == "shot" && s.format == "jpeg" && s.jpegQuality == 80 && s.padding == 3 &&
                    s.step == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R values;
        c.options(values);
        EXPECT_TRUE(c.check(commands::renderSettingsFromOptions(app, values)));
    }

    // A folder that is not there yet is made for the render.
    R values;
    values.directory = (user.root() / "renders" / "today").string();
    EXPECT_EQ(commands::renderSettingsFromOptions(app, values).outputDirectory, values.directory);
    EXPECT_TRUE(std::filesystem::is_directory(values.directory));
}

} // namespace
