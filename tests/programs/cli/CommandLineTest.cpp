#include "programs/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The per-format options belong to the format named before them, and the same option name fills the
// field of that format.
TEST(CommandLine, PerFormatOptionsFollowTheFormatGivenBeforeThem) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        std::function<bool(const commands::Render&)> check;
    };
    using R = commands::Render;
    const Case cases[] = {
        {{"--compression", "3"}, false, nullptr},
        {{"--format", "png", "--compression", "3", "--filter", "2"},
         true,
         [](const R& r) { return r.pngCompression == 3 && r.pngFilter == 2; }},
        {{"--codec", "VP8", "--format", "webm"}, false, nullptr},
        {{"--format", "webm", "--codec", "VP8"},
         true,
         [](const R& r) { return r.webmCodec == "VP8" && r.proResCodec.empty(); }},
        {{"--format", "prores", "--codec", "4444xq"},
         true,
         [](const R& r) { return r.proResCodec == "4444xq" && r.webmCodec.empty(); }},
        {{"--format", "jpeg", "--quality", "70"},
         true,
         [](const R& r) { return r.jpegQuality == 70 && r.mp4Quality == 2; }},
        {{"--format", "mp4", "--quality", "7", "--bitrate", "8"},
         true,
         [](const R& r) { return r.mp4Quality == 7 && r.jpegQuality == 100 && r.mp4Bitrate == 8.0; }},
        {{"--format", "png", "--quality", "70"}, false, nullptr},
        {{"--format", "svg", "--compression", "3"}, false, nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        SCOPED_TRACE(joined);
        CommandLine commandLine;
        std::vector<std::string> args{"render", "scene.orr"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::optional<int> code = commandLine.parse(args);
        EXPECT_EQ(!code.has_value(), c.accepted);
        if (c.accepted && c.check) {
            EXPECT_TRUE(c.check(commandLine.render));
        }
    }
}

TEST(CommandLine, ValueCountsAndFlagsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    const Case cases[] = {
        {{"render", "s.orr", "--dynamicRange", "1"}, false},
        {{"render", "s.orr", "--dynamicRange", "1", "4"}, true},
        {{"render", "s.orr", "--assetSwap", "a", "x.png", "b", "y.png"}, true},
        {{"render", "s.orr", "--assetSwap", "a"}, false},
        {{"render", "s.orr", "--all-render-items"}, false},
        {{"render", "s.orr", "--all-render-items", "true"}, true},
        {{"render"}, false},
        {{"list", "--compositions"}, false},
        {{"list", "s.orr"}, true},
        {{"--prompt", "render", "s.orr"}, true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        SCOPED_TRACE(joined);
        CommandLine commandLine;
        EXPECT_EQ(!commandLine.parse(c.args).has_value(), c.accepted);
    }
    CommandLine commandLine;
    ASSERT_FALSE(
        commandLine.parse({"render", "s.orr", "--all-render-items", "true", "--dynamicRange", "1", "4",
                           "--assetSwap", "a", "x.png", "b", "y.png", "--trust-scene-scripts"}));
    EXPECT_TRUE(commandLine.renderUsed());
    EXPECT_TRUE(commandLine.render.allRenderItems);
    EXPECT_TRUE(commandLine.render.trustSceneScripts);
    EXPECT_EQ(commandLine.render.dynamicRange, (std::vector<int>{1, 4}));
    EXPECT_EQ(commandLine.render.assetSwap, (std::vector<std::string>{"a", "x.png", "b", "y.png"}));
    EXPECT_EQ(commandLine.render.scene, "s.orr");
}

} // namespace
