#include "applayer/render/RenderDispatcher.h"

#include "applayer/render/RenderItemFrames.h"
#include "applayer/render/RenderSettings.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributePath.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"
#include "tests/applayer/render/RenderQueueTest.h"
#include "tests/core/render/MediaProbe.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using RenderDispatcherTest = orrery::test::RenderQueueTest;

TEST_F(RenderDispatcherTest, FrameRangesAndCountsFollowTheItem) {
    NodeBase* queued = item("shot", 7, 9);
    struct Case {
        int mode;
        num2<int> range;
        int count;
    };
    const Case cases[] = {{0, {0, 9}, 10}, {1, {2, 4}, 3}, {2, {7, 9}, 3}, {3, {5, 5}, 1}};
    comp->setTime(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        queued->setAttr("frameRangeMode", Var(c.mode));
        EXPECT_EQ(orrery::getRenderItemFrameRange(queued, comp), c.range);
        EXPECT_EQ(orrery::getRenderItemFrameCount(queued), c.count);
    }
    queued->setAttr("frameRangeMode", Var(2));
    queued->setAttr("dynamicRender", Var(true));
    queued->setAttr("dynamicRenderCount", Var(4));
    EXPECT_EQ(orrery::getRenderItemFrameCount(queued), 12);
    queued->setAttr("dynamicRender", Var(false));
    queued->getNodeAttribute("targets")->getChild(size_t{0})->getChild(size_t{1})->setValue(Var(false));
    EXPECT_EQ(orrery::getRenderItemFrameCount(queued), 0);
    queued->getNodeAttribute("targets")->getChild(size_t{0})->getChild(size_t{1})->setValue(Var(true));
    queued->setAttr("selected", Var(false));
    EXPECT_EQ(orrery::getRenderItemFrameCount(queued), 0);
    EXPECT_EQ(orrery::getRenderItemFrameCount(nullptr), 0);
    EXPECT_EQ(orrery::getRenderItemFrameRange(nullptr, comp), (num2<int>{0, 0}));
}

TEST_F(RenderDispatcherTest, SettingsComeFromTheItem) {
    NodeBase* queued = item("shot_<Frame>", 3, 6);
    queued->setAttr("resolutionScale", Var(50.0));
    const orrery::RenderSettings settings = orrery::renderSettingsForItem(app.get(), queued, comp);
    EXPECT_EQ(settings.composition, comp);
    EXPECT_EQ(settings.format, "png");
    EXPECT_EQ(settings.fileName, "shot_<Frame>");
    EXPECT_EQ(settings.outputDirectory, out.path().string());
    EXPECT_EQ(settings.startFrame, 3);
    EXPECT_EQ(settings.endFrame, 6);
    EXPECT_EQ(settings.padding, 4);
    EXPECT_DOUBLE_EQ(settings.resolutionScale, 0.5);
    EXPECT_TRUE(settings.ensureUniqueNames);
}

TEST_F(RenderDispatcherTest, SelectedItemsRenderOldestFirst) {
    NodeBase* first = item("first");
    NodeBase* second = item("second", 7, 8);
    item("unselected")->setAttr("selected", Var(false));
    second->setAttr("resolutionScale", Var(50.0));

    orrery::RenderDispatcher dispatcher(app.get());
    EXPECT_EQ(dispatcher.queuedItems(), 2u);
    EXPECT_EQ(dispatcher.getNumberOfFramesToRender(), 3);
    int frames = 0;
    dispatcher.setFrameCompletedCallback([&] { ++frames; });
    std::vector<std::string> heard;
    while (dispatcher.queuedItems() > 0) {
        dispatcher.renderNext([&](NodeBase* node) { heard.push_back("before " + node->getId()); },
                              [&](NodeBase* node) { heard.push_back("after " + node->getId()); });
    }
    // The newest item is the render queue's first child.
    const std::vector<NodeBase*>& children =
        app->getNode(app->scene()->getRenderQueueNode())->hierarchy()->getChildNodes();
    const bool newestFirst = children.front() != first;
    const NodeBase* older = newestFirst ? first : second;
    const NodeBase* newer = newestFirst ? second : first;
    EXPECT_EQ(heard, (std::vector<std::string>{"before " + older->getId(), "after " + older->getId(),
                                               "before " + newer->getId(), "after " + newer->getId()}));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(dispatcher.failedItems(), 0);
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "first.0007.png second.0007.png second.0008.png");
    const auto half = orrery::test::decode(out.file("second.0007.png"));
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
}

TEST_F(RenderDispatcherTest, ItemsThatCannotRenderAreCountedOrSkipped) {
    NodeBase* gone = item("gone");
    NodeBase* scripted = item("scripted");
    scripted->setAttr("renderSetupExpression", Var(std::string("throw new Error('not set up')")));
    NodeBase* failing = item("failing");
    failing->setAttr("frameRange", Var(num2<int>{5, 4}));
    const std::string goneId = gone->getId();

    for (NodeBase* node : {gone, scripted, failing}) {
        orrery::RenderDispatcher dispatcher(app.get(), node);
        if (node == gone)
            app->scene()->takeNode(goneId);
        int heard = 0;
        dispatcher.renderNext([&](NodeBase*) { ++heard; }, {});
        EXPECT_EQ(dispatcher.queuedItems(), 0u);
        EXPECT_EQ(dispatcher.failedItems(), node == gone ? 0 : 1);
        EXPECT_EQ(heard, node == failing ? 1 : 0);
    }
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "The render item " + goneId + " no longer exists; it is skipped."));
    orrery::RenderDispatcher notAnItem(app.get(), comp);
    EXPECT_EQ(notAnItem.queuedItems(), 0u);
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "");
}

} // namespace
