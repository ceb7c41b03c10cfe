#include "tests/programs/cli/CliFixture.h"
#include "tests/programs/cli/CliProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using orrery::test::CliRun;
using orrery::test::runCli;
using orrery::test::TempDir;
namespace fs = std::filesystem;

using RenderAllItemsTest = orrery::test::CliFixture;

// The render manager follows "render.log" beside the scene: the entries are added to it, and a scene
// outside the folder of scene copies keeps its folder and its log.
TEST_F(RenderAllItemsTest, ProgressGoesIntoAnExistingLog) {
    const std::string scene = writeScene();
    const fs::path log = fs::path(scene).parent_path() / "render.log";
    orrery::test::writeFile(log, "");
    const CliRun run = runCli({"render", scene, "--all-render-items", "true", "--render-item", "compNode#1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(orrery::test::readFile(log), "Starting Render: 1 of 1\nRendering Complete");
    EXPECT_TRUE(fs::exists(scene));
    EXPECT_EQ(TempDir::listing(work.path() / "items"), "item.00000.png item.00001.png item.00002.png");

    fs::remove(log);
    EXPECT_EQ(runCli({"render", scene, "--all-render-items", "true"}).exitCode, 0);
    EXPECT_FALSE(fs::exists(log));
}

// An item's set-up script runs before it renders, with the application's module and the item's id; an
// item whose script fails is not rendered and the run fails.
TEST_F(RenderAllItemsTest, SetUpScriptsRunBeforeTheirItem) {
    struct Case {
        std::string script;
        int code;
        std::string printed;
        std::string rendered;
    };
    const Case cases[] = {
        {"console.log(render.renderQueueItem, typeof api, typeof orrery)", 0,
         "JavaScript: renderQueueItem#1 object object", "item.00000.png item.00001.png item.00002.png"},
        {"throw new Error('no set-up')", 207,
         "The render item renderQueueItem#1 was not rendered: its set-up script failed.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string scene = writeScene();
        nlohmann::json document = nlohmann::json::parse(orrery::test::readFile(scene));
        for (nlohmann::json& node : document["nodes"]) {
            if (node["nodeId"] == "renderQueueItem#1")
                node["attributes"]["renderSetupExpression"] = {{"value", c.script}, {"varType", "string"}};
        }
        orrery::test::writeFile(scene, document.dump());
        fs::remove_all(work.path() / "items");
        const CliRun run = runCli({"render", scene, "--render-item", "renderQueueItem#1"});
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
        EXPECT_EQ(fs::exists(work.path() / "items") ? TempDir::listing(work.path() / "items") : "",
                  c.rendered);
    }
}

TEST_F(RenderAllItemsTest, NoSelectedItemRendersNothing) {
    const std::string scene = writeScene();
    nlohmann::json document = nlohmann::json::parse(orrery::test::readFile(scene));
    for (nlohmann::json& node : document["nodes"]) {
        if (node["nodeId"] == "renderQueueItem#1")
            node["attributes"]["selected"] = {{"value", false}, {"varType", "bool"}};
    }
    orrery::test::writeFile(scene, document.dump());
    const fs::path log = fs::path(scene).parent_path() / "render.log";
    orrery::test::writeFile(log, "");
    const CliRun run = runCli({"render", scene, "--all-render-items", "true"});
    EXPECT_EQ(run.exitCode, 206) << run.output;
    EXPECT_EQ(orrery::test::readFile(log), "\nRendering Complete");
}

// After a background render only the scene copy and its log go, and their folder when nothing else is
// left in it; only a folder directly inside the user's folder of scene copies counts.
TEST_F(RenderAllItemsTest, BackgroundCopiesLeaveOnlyWhatWasRendered) {
    const fs::path copies = fs::path(temp) / ("OrreryTmp-" + std::to_string(::getuid()));
    struct Case {
        fs::path folder;
        bool rendersIntoFolder;
        std::string left;
    };
    const Case cases[] = {
        {copies / "one", true, "item.00000.png item.00001.png item.00002.png"},
        {copies / "two", false, "<gone>"},
        {copies, false, "one render.log squares.orr"},
        {fs::path(temp) / "elsewhere" / "three", false, "render.log squares.orr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const std::string scene =
            writeScene(c.folder.string(), c.rendersIntoFolder ? c.folder.string() : work.file("items"));
        orrery::test::writeFile(c.folder / "render.log", "");
        const CliRun run = runCli({"render", scene, "--all-render-items", "true"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(fs::exists(c.folder) ? TempDir::listing(c.folder) : "<gone>", c.left);
    }
}

} // namespace
