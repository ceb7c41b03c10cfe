#include "core/util/Base64.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/programs/cli/CliFixture.h"
#include "tests/programs/cli/CliProcess.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using orrery::test::CliFixture;
using orrery::test::CliRun;
using orrery::test::runCli;
namespace fs = std::filesystem;

const std::string noGpu =
    "GPU backend unavailable (X11: The DISPLAY environment variable is missing); rendering on the CPU.";

// The fixture's frame as skia draws it: four red 8 x 8 squares centred on (32, 16), (48, 32), (32, 48)
// and (16, 32), white elsewhere; opaque, so its premultiplied bytes are the straight ones.
const std::string& expectedSquares() {
    static const std::string pixels = [] {
        nlohmann::json calls = nlohmann::json::array();
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, 16}, {48, 32}, {32, 48}, {16, 32}}) {
            calls.push_back({{"call", "drawRect"},
                             {"rect", {x - 4, y - 4, x + 4, y + 4}},
                             {"paint", {{"color", "#ff0000ff"}, {"aa", true}}}});
        }
        const nlohmann::json answer = orrery::test::skref(
            {{{"op", "draw"}, {"width", 64}, {"height", 64}, {"background", "#ffffffff"}, {"calls", calls}}});
        return answer.empty() ? std::string() : base64_decode(answer[0]["pixels"].get<std::string>());
    }();
    return pixels;
}

// Within 2/255 of skia's frame, 3/255 where skia's pixel is an anti-aliased edge (neither white nor red).
void expectSquares(const std::string& path) {
    SCOPED_TRACE(path);
    const orrery::test::DecodedFrames decoded = orrery::test::decode(path);
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 64);
    ASSERT_EQ(decoded.frames.size(), 1u);
    const std::string& expected = expectedSquares();
    ASSERT_EQ(expected.size(), size_t(64 * 64 * 4));
    int mismatches = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t* got = decoded.pixel(0, x, y);
            const auto* want = reinterpret_cast<const uint8_t*>(expected.data()) + (y * 64 + x) * 4;
            const bool flat = (want[0] == 255 && want[1] == 255 && want[2] == 255) ||
                              (want[0] == 255 && want[1] == 0 && want[2] == 0);
            const int tolerance = flat ? 2 : 3;
            for (int c = 0; c < 4; ++c) {
                if (std::abs(int(got[c]) - int(want[c])) > tolerance && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << int(got[c])
                                  << " instead of " << int(want[c]);
            }
        }
    }
}

using OrreryCliTest = CliFixture;

// Without a display the GPU is said to be missing once, and either backend draws the same frames.
TEST_F(OrreryCliTest, RendersTheFramesOfTheOptionsHeadless) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {{{}, {noGpu}}, {{"--backend", "gpu"}, {noGpu}}, {{"--backend", "cpu"}, {}}};
    const std::string scene = writeScene();
    int round = 0;
    for (const Case& c : cases) {
        const std::string out = work.file("OUT" + std::to_string(round++));
        SCOPED_TRACE(out);
        std::vector<std::string> args{"render", scene, "--startFrame", "0", "--endFrame", "2",
                                      "--name", "f",   "--directory",  out};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> warnings;
        for (const std::string& line : run.linesAt("warning"))
            warnings.push_back(line.substr(line.find("] ") + 2));
        EXPECT_EQ(warnings, c.warnings) << run.output;
        EXPECT_TRUE(run.linesAt("error").empty()) << run.output;
        EXPECT_EQ(orrery::test::TempDir::listing(out), "f.00000.png f.00001.png f.00002.png");
        for (const char* frame : {"f.00000.png", "f.00001.png", "f.00002.png"})
            expectSquares(out + "/" + frame);
    }
}

TEST_F(OrreryCliTest, RendersTheSceneRenderItemById) {
    const CliRun run = runCli({"render", writeScene(), "--render-item", "renderQueueItem#1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(orrery::test::TempDir::listing(work.path() / "items"),
              "item.00000.png item.00001.png item.00002.png");
    expectSquares(work.file("items/item.00001.png"));
}

// Each failure ends with its code after one error line that names the cause.
TEST_F(OrreryCliTest, FailuresEndWithTheirCodeAfterOneErrorLine) {
    const std::string scene = writeScene();
    orrery::test::writeFile(work.file("taken"), "a file");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;
    };
    const Case cases[] = {
        {{}, 204, "Could not load scene file: "},
        {{"render", work.file("missing.orr")}, 204, "Could not load scene file: " + work.file("missing.orr")},
        {{"list", work.file("missing.orr"), "--compositions"},
         204,
         "Could not load scene file: " + work.file("missing.orr")},
        {{"render", scene, "--render-item", "renderQueueItem#9"},
         205,
         "No Render Queue Item with this id exists: renderQueueItem#9"},
        {{"render", scene, "--render-item", "compNode#1"},
         206,
         "Nothing rendered: compNode#1 is not a render-queue item."},
        {{"render", scene, "--composition", "compNode#7"},
         206,
         "Nothing rendered: no composition has the id compNode#7."},
        {{"render", scene, "--directory", work.file("taken"), "--backend", "cpu"},
         207,
         "Could not create the output folder " + work.file("taken")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        const std::vector<std::string> errors = run.linesAt("error");
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find("] " + c.error), std::string::npos) << errors[0];
    }
}

// A swap that cannot be made is reported and the render goes on.
TEST_F(OrreryCliTest, UnknownAssetSwapsAreReportedAndSkipped) {
    const std::string out = work.file("OUT");
    const CliRun run = runCli({"render", writeScene(), "--assetSwap", "asset#9", work.file("new.png"),
                               "--backend", "cpu", "--directory", out});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> errors = run.linesAt("error");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(
        errors[0].find("] Could not find Asset: asset#9, get the Asset Id by enabling Developer Mode and "
                       "right clicking on an Asset."),
        std::string::npos)
        << errors[0];
    expectSquares(out + "/output.png");
}

// Values that cannot render are refused by the parser, before anything is built.
TEST_F(OrreryCliTest, ParseRefusalsEndBeforeAnythingRuns) {
    const std::string scene = writeScene();
    struct Case {
        std::vector<std::string> args;
        std::string option;
    };
    const Case cases[] = {
        {{"--step", "0"}, "--step"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "inf"}, "--scale"},
        {{"--padding", "-1"}, "--padding"},
        {{"--assetSwap", "a", "b", "c"}, "--assetSwap"},
        {{"--compression", "3"}, "--compression"},
        {{"--all-render-items"}, "--all-render-items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<std::string> args{"render", scene};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = runCli(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.option), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(noGpu), std::string::npos) << run.output;
    }
}

TEST_F(OrreryCliTest, ListsCompositionsAndRenderItems) {
    const CliRun run = runCli({"list", writeScene(), "--compositions", "--render-items"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> rows;
    for (const std::string& line : run.linesAt("info"))
        rows.push_back(line.substr(line.find("] ") + 2));
    const std::vector<std::string> expected{
        "Composition ID                Composition Name              ",
        "compNode#1                    Squares                       ",
        "",
        "Render Item ID                Render Item Name              Composition ID                ",
        "renderQueueItem#1             Squares PNG                   compNode#1                    ",
        "",
    };
    EXPECT_EQ(rows, expected) << run.output;

    const CliRun quiet = runCli({"list", writeScene()});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_TRUE(quiet.linesAt("info").empty()) << quiet.output;
}

TEST_F(OrreryCliTest, VersionAndHelpBuildNoApplication) {
    const CliRun version = runCli({"version"});
    EXPECT_EQ(version.exitCode, 0);
    ASSERT_EQ(version.linesAt("info").size(), 1u) << version.output;
    EXPECT_NE(version.output.find("App Version: 2.0.3"), std::string::npos);
    EXPECT_EQ(version.output.find(noGpu), std::string::npos) << version.output;

    const CliRun help = runCli({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Command Line Interface\nUsage: Orrery CLI [OPTIONS] [SUBCOMMAND]\n\n"
                                "  -h,--help",
                                0),
              0u)
        << help.output;
    const CliRun renderHelp = runCli({"render", "-h"});
    EXPECT_EQ(renderHelp.exitCode, 0);
    for (const char* group :
         {"\n[format]\n", "\n  [PNG]\n", "\n  [JPEG]\n", "\n  [ProRes]\n", "\n  [WebM]\n", "\n  [MP4]\n"})
        EXPECT_NE(renderHelp.output.find(group), std::string::npos) << group << renderHelp.output;
}

// Lines share one context; a compile failure is reported and the next line runs; "quit" ends the prompt
// and a subcommand given with the prompt is not run.
TEST_F(OrreryCliTest, PromptRunsLinesInOneContextUntilQuit) {
    const CliRun run = runCli({"--prompt", "render", writeScene()}, "function twice(n) { return 2 * n; }\n"
                                                                    "console.log(twice(21))\n"
                                                                    "console.log(typeof api, typeof orrery)\n"
                                                                    "twice(\n"
                                                                    "console.log('still here')\n"
                                                                    " exit\n"
                                                                    "quit\n"
                                                                    "console.log('after quit')\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("JavaScript: 42"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("JavaScript: object object"), std::string::npos) << run.output;
    const std::vector<std::string> warnings = run.linesAt("warning");
    ASSERT_FALSE(warnings.empty()) << run.output;
    EXPECT_NE(warnings.back().find("Script compilation failed: SyntaxError"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("JavaScript: still here"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("after quit"), std::string::npos) << run.output;
    // Only the exact word ends the prompt: with a space it runs, and fails on an undefined name.
    EXPECT_NE(run.output.find("exit is not defined"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(work.path() / "items"));

    const CliRun empty = runCli({"--prompt"});
    EXPECT_EQ(empty.exitCode, 0) << empty.output;
    EXPECT_TRUE(empty.linesAt("error").empty()) << empty.output;
}

} // namespace
