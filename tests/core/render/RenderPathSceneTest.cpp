#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/render/RenderPath.h"
#include "core/render/RenderTokens.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "core/values/NodeId.h"
#include "tests/core/nodes/CoreNodeTypes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

using orrery::RenderPath;
using orrery::RenderPathMode;

// A scene with a composition "Main" (1920 x 1080, 25 fps) and render-queue items as the render
// dispatch builds them.
class RenderPathScene : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        orrery::test::defineCoreNodeTypes(registry);
        auto* item = new NodeDefinition("renderQueueItem");
        for (const auto& [id, type] :
             std::initializer_list<std::pair<const char*, const char*>>{{"generator", "double"},
                                                                        {"fileName", "string"},
                                                                        {"filePath", "string"},
                                                                        {"padding", "int"},
                                                                        {"dynamicRender", "bool"},
                                                                        {"ensureUniqueNames", "bool"},
                                                                        {"targets", "list"},
                                                                        {"frameRangeMode", "int"},
                                                                        {"frameRange", "int2"}}) {
            item->addAttribute(id, type);
        }
        item->getAttribute("targets")
            ->addListChild("compound")
            ->addChild(new AttributeDefinition("comp", "nodeId"));
        registry.registerDefinitions(item);
        for (const char* type : {"renderPNG", "renderMP4", "plain"}) {
            auto* render = new NodeDefinition(type);
            render->addAttribute("out", "double");
            registry.registerDefinitions(render);
        }
        main = add<CompNode>("compNode", "compNode#1");
        orrery::setNiceName(main, "Main");
        main->setAttr("fps", Var(25.0));
        scene.setActiveComp(main);
    }

    template <typename T = NodeBase> T* add(const std::string& type, const std::string& id) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        node->setId(id);
        auto* added = dynamic_cast<T*>(node.get());
        scene.graph()->addNode(std::move(node));
        return added;
    }

    // A render-queue item with its render node, templates and targets.
    NodeBase* item(const char* renderType, const std::string& folder, const std::string& name,
                   std::vector<NodeBase*> targets = {}) {
        const std::string number = std::to_string(++items);
        NodeBase* queued = add("renderQueueItem", "renderQueueItem#" + number);
        add(renderType, std::string(renderType) + "#" + number);
        scene.graph()->connectAttributes(AttributePath(std::string(renderType) + "#" + number, "out"),
                                         AttributePath(queued->getId(), "generator"));
        queued->setAttr("filePath", Var(folder));
        queued->setAttr("fileName", Var(name));
        queued->setAttr("padding", Var(4));
        Attribute* list = queued->getNodeAttribute("targets");
        for (size_t i = 0; i < targets.size(); ++i) {
            list->insertListIndex(-1);
            list->getChild(i)->getChild(size_t{0})->setValue(Var(NodeId{targets[i]}));
        }
        return queued;
    }

    RenderPath strings(const std::string& folder, const std::string& name, std::optional<int> frame,
                       int padding = 4, NodeBase* target = nullptr) {
        return orrery::parseRenderPath(&scene, target ? target : main, folder, name, "png", padding, false, 1,
                                       false, frame);
    }

    NodeRegistry registry;
    Scene scene{std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>()};
    CompNode* main = nullptr;
    int items = 0;
};

TEST_F(RenderPathScene, StringFormResolvesTemplates) {
    setenv("ORRERY_RENDER_PATH_VAR", "value", 1);
    unsetenv("ORRERY_RENDER_PATH_UNSET");
    struct Case {
        std::string folder, name;
        std::optional<int> frame;
        int padding;
        std::string resolvedFolder, resolvedName;
    };
    const Case cases[] = {
        {"out", "shot", 7, 4, "out", "shot.0007"},
        {"out", "", 7, 4, "out", "0007"},
        {"out", "shot_<Frame>_v2", 12, 3, "out", "shot_012_v2"},
        {"out/<Frame>", "shot", 12, 3, "out/012", "shot"},
        {"out", "shot_<Frame>", std::nullopt, 4, "out", "shot_<Frame>"},
        {"out", "shot", 12345, 0, "out", "shot.12345"},
        {"out", "shot", 12345, 2, "out", "shot.12345"},
        {"out", "shot", -3, 4, "out", "shot.00-3"},
        {"out", "shot", 7, -2, "out", "shot.7"},
        {"out", "<frame>a<Foo>", std::nullopt, 4, "out", "a"},
        {"out", "a<Frame>>b", 5, 1, "out", "ab.5"},
        {"<Env:ORRERY_RENDER_PATH_VAR>", "<Env:ORRERY_RENDER_PATH_UNSET>x", std::nullopt, 4, "value", "x"},
        {"out", "<Env:A:B><Env:>y", std::nullopt, 4, "out", "y"},
        {"out", "a<%Y/%m>", std::nullopt, 4, "out/a<%Y", "%m>"},
        {"out", "shots/a/name", std::nullopt, 4, "out/shots/a", "name"},
        {"out", "a\\name", std::nullopt, 4, "out", "a\\name"},
        {"<Composition>", "<Target>_<Resolution>_<FPS>_<Format>", std::nullopt, 4, "Main",
         "Main_1920x1080_25fps_png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " | " + c.name);
        const RenderPath path = strings(c.folder, c.name, c.frame, c.padding);
        EXPECT_EQ(path.filePath, c.resolvedFolder);
        EXPECT_EQ(path.fileName, c.resolvedName);
    }
    EXPECT_TRUE(std::regex_match(strings("out/<%Y/%m>", "n", std::nullopt).filePath,
                                 std::regex(R"(out/\d{4}-\d{2})")));
    EXPECT_TRUE(std::regex_match(strings("<YYYY>", "<DD>-<MM>_<T>", std::nullopt).fileName,
                                 std::regex(R"(\d{2}-\d{2}_\d{2}:\d{2})")));
}

TEST_F(RenderPathScene, TokensReadTheSceneAndTheTarget) {
    const auto token = [&](const std::string& text, NodeBase* target) {
        return orrery::evaluateToken({&scene, target, "mp4", 4, std::nullopt}, text);
    };
    EXPECT_EQ(token("<Composition>", nullptr), "<Target Name>");
    EXPECT_EQ(token("<FPS>", nullptr), "");
    EXPECT_EQ(token("<Resolution>", nullptr), "0x0");
    const struct {
        double fps;
        const char* text;
    } rates[] = {{25, "25fps"}, {29.97, "29.97fps"}, {23.976, "23.98fps"}};
    for (const auto& rate : rates) {
        main->setAttr("fps", Var(rate.fps));
        EXPECT_EQ(token("<FPS>", main), rate.text);
    }
    main->setAttr("resolution", Var(num2<int>{640, 360}));
    EXPECT_EQ(token("<Resolution>", main), "640x360");
    EXPECT_EQ(token("<Scene>", main), "");
    for (const auto& [location, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/work/films/my.scene.orr", "my.scene"}, {"/work/.hidden", ".hidden"}, {"plain", "plain"}}) {
        scene.setSceneLocation(location);
        EXPECT_EQ(token("<Scene>", main), name);
    }
    scene.setProjectSettings({"Orbit"});
    EXPECT_EQ(token("<Project>", main), "Orbit");
    EXPECT_EQ(token("<Dynamic>", main), "");
    EXPECT_EQ(token("<Format>", main), "mp4");
}

TEST_F(RenderPathScene, UniqueNamesForSeriesAndSeveralTargets) {
    const RenderPath dynamic =
        orrery::parseRenderPath(&scene, main, "out", "shot", "png", 2, true, 1, true, 1);
    EXPECT_EQ(dynamic.filePath, "out/");
    EXPECT_EQ(dynamic.fileName, "shot..01");
    const RenderPath kept =
        orrery::parseRenderPath(&scene, main, "out/<Dynamic>", "shot", "png", 2, true, 1, true, 1);
    EXPECT_EQ(kept.fileName, "shot.01");
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, "out", "shot", "gif", 0, false, 2, false, {}).filePath,
              "out/Main");
    EXPECT_EQ(
        orrery::parseRenderPath(&scene, main, "out", "<Target>", "gif", 0, false, 2, false, {}).filePath,
        "out");
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, "out", "shot", "gif", 0, false, 1, false, {}).filePath,
              "out");
}

TEST_F(RenderPathScene, NodeFormFiltersAndWarnsOncePerSequence) {
    NodeBase* png = item("renderPNG", "out", "take:1?");
    NodeBase* mp4 = item("renderMP4", "out", "take:1?");
    const std::string warning = "Illegal characters <>:\"\\|?* were filtered out of the file name.";
    struct Case {
        NodeBase* item;
        RenderPathMode mode;
        int time;
        std::string name;
        bool warns;
    };
    const Case cases[] = {
        {png, RenderPathMode::CurrentFrame, 0, "take-1.0000", true},
        {png, RenderPathMode::CurrentFrame, 5, "take-1.0005", false},
        {png, RenderPathMode::FrameZero, 0, "take-1.0000", false},
        {png, RenderPathMode::NoFrame, 0, "take-1", false},
        {mp4, RenderPathMode::CurrentFrame, 5, "take-1", true},
        {mp4, RenderPathMode::NoFrame, 5, "take-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " mode " + std::to_string(static_cast<int>(c.mode)));
        main->setTime(c.time);
        log.clear();
        const RenderPath path = orrery::parseRenderPath(&scene, main, c.item, c.mode);
        EXPECT_EQ(path.filePath, "out");
        EXPECT_EQ(path.fileName, c.name);
        EXPECT_EQ(log.contains(spdlog::level::warn, warning), c.warns);
    }
}

TEST_F(RenderPathScene, NodeFormKeepsTheFrameTokenForTheRenderer) {
    NodeBase* png = item("renderPNG", "out", "a\\b_<Frame>*");
    const RenderPath settings = orrery::parseRenderPath(&scene, main, png, RenderPathMode::NoFrame);
    EXPECT_EQ(settings.fileName, "ab_<Frame>");
    const RenderPath frame = orrery::parseRenderPath(&scene, main, settings.filePath, settings.fileName,
                                                     "png", 4, false, 1, false, 12);
    EXPECT_EQ(frame.fileName, "ab_0012");
    NodeBase* mp4 = item("renderMP4", "out", "clip_<Frame>");
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, mp4, RenderPathMode::NoFrame).fileName, "clip_Frame");
}

TEST_F(RenderPathScene, NodeFormNeedsARenderNode) {
    NodeBase* unconnected = add("renderQueueItem", "renderQueueItem#99");
    unconnected->setAttr("fileName", Var(std::string("x")));
    const RenderPath none = orrery::parseRenderPath(&scene, main, unconnected, RenderPathMode::FrameZero);
    EXPECT_EQ(none.filePath, "");
    EXPECT_EQ(none.fileName, "");
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, nullptr, RenderPathMode::FrameZero).fileName, "");
    NodeBase* other = item("plain", "out", "x");
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, other, RenderPathMode::FrameZero).fileName, "x.0000");
}

TEST_F(RenderPathScene, TargetsAndFrameRanges) {
    auto* second = add<CompNode>("compNode", "compNode#2");
    NodeBase* layer = add("plain", "plain#1");
    NodeBase* queued = item("renderPNG", "out", "shot", {main, layer, second});
    EXPECT_EQ(orrery::getCompNodesFromQueueItem(queued), (std::vector<CompNode*>{main, second}));
    EXPECT_TRUE(orrery::getCompNodesFromQueueItem(nullptr).empty());
    EXPECT_EQ(orrery::parseRenderPath(&scene, main, queued, RenderPathMode::FrameZero).filePath, "out/Main");

    main->setAttr("startFrame", Var(10));
    main->setAttr("endFrame", Var(90));
    main->setAttr("playbackStart", Var(20));
    main->setAttr("playbackEnd", Var(30));
    main->setTime(42);
    queued->setAttr("frameRange", Var(num2<int>{3, 4}));
    const struct {
        int mode;
        num2<int> range;
    } modes[] = {{0, {10, 90}}, {1, {20, 30}}, {3, {42, 42}}, {2, {3, 4}}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        queued->setAttr("frameRangeMode", Var(m.mode));
        EXPECT_EQ(orrery::getQueueItemFrameRange(queued, main), m.range);
    }
    EXPECT_EQ(orrery::getQueueItemFrameRange(nullptr, main), (num2<int>{0, 0}));
}

} // namespace
