#include "api/CallbackManager.h"
#include "api/AppBase.h"
#include "api/BulkOperations.h"
#include "api/EventCallback.h"
#include "api/GraphicsViewportDelegate.h"
#include "core/graph/DependencyGraph.h"
#include "core/scene/Scene.h"
#include "core/scene/SceneCallbackDelegate.h"
#include "core/util/EventQueue.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Writes every call it hears into a shared journal, prefixed "viewport".
class JournalViewport : public GraphicsViewportDelegate {
public:
    explicit JournalViewport(Lines& journal) : journal_(journal) {}
    void dirtyPropagationFinished() override { journal_.push_back("viewport finished"); }
    void compositionChanged() override { journal_.push_back("viewport composition"); }
    void nodeAdded(const std::string& id) override { journal_.push_back("viewport added " + id); }
    void willRemoveNode(const std::string& id) override { journal_.push_back("viewport removing " + id); }

private:
    Lines& journal_;
};

class CallbackManagerTest : public orrery::test::GraphTest {
public:
    void SetUp() override {
        // Silent: changes do not also report the node's "id".
        define("item", {{"a", "double"}, {"b", "double"}})->setSilent(true);
        CallbackManager* hub = app.callbackManager();
        QObject::connect(hub, &CallbackManager::attrChanged,
                         [this](const std::string& node, const std::string& attr) {
                             journal.push_back("changed " + node + "." + attr);
                         });
        QObject::connect(hub, &CallbackManager::nodeAdded,
                         [this](const std::string& id) { journal.push_back("added " + id); });
        QObject::connect(hub, &CallbackManager::nodeAboutToBeRemoved,
                         [this](const std::string& id) { journal.push_back("removing " + id); });
        QObject::connect(hub, &CallbackManager::nodeRemoved,
                         [this](const std::string& id) { journal.push_back("removed " + id); });
        QObject::connect(hub, &CallbackManager::dirtyPropagationFinished,
                         [this] { journal.push_back("finished"); });
        QObject::connect(&hub->onAttrChange("item#1.a"), &EventCallback::onEvent,
                         [this] { journal.push_back("event item#1.a"); });
        hub->addViewportDelegate(&viewport);
        app.scene()->graph()->addNode(create("item"));
        node = app.getNode("item#1");
        journal.clear();
    }
    void TearDown() override { app.callbackManager()->removeViewportDelegate(&viewport); }

    // The journal without the attribute changes, whose order follows the attributes' addresses.
    Lines withoutChanges() const {
        Lines kept;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
                     [](const std::string& line) { return line.rfind("changed ", 0) != 0; });
        return kept;
    }

    Lines journal;
    JournalViewport viewport{journal};
    AppBase app;
    NodeBase* node = nullptr;
};

TEST_F(CallbackManagerTest, GraphReportsBecomeSignalsAttributeEventsAndViewportCalls) {
    node->setAttr("a", Var(1.0));
    node->setAttr("b", Var(1.0));
    EXPECT_EQ(journal, (Lines{"changed item#1.a", "event item#1.a", "finished", "viewport finished",
                              "changed item#1.b", "finished", "viewport finished"}));
    journal.clear();
    app.scene()->graph()->addNode(create("item"));
    app.scene()->graph()->takeNode("item#2");
    EXPECT_EQ(withoutChanges(), (Lines{"added item#2", "viewport added item#2", "finished",
                                       "viewport finished", "removing item#2", "viewport removing item#2",
                                       "removed item#2", "finished", "viewport finished"}));
}

TEST_F(CallbackManagerTest, TheSwitchesSilenceSignalsAndEventsAndDisablingAlsoViewports) {
    struct Case {
        std::string name;
        bool enabled;
        bool signalsAllowed;
        Lines heard;
    };
    const Case cases[] = {
        {"both on", true, true, {"changed item#1.a", "event item#1.a", "finished", "viewport finished"}},
        {"signals disallowed, as in playback", true, false, {"viewport finished"}},
        {"disabled, as while a scene is rebuilt", false, true, {}},
        {"both off", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        app.callbackManager()->setEnabled(c.enabled);
        app.callbackManager()->setSignalsAllowed(c.signalsAllowed);
        node->setAttr("a", Var(node->getAttr("a").as<double>() + 1.0));
        EXPECT_EQ(journal, c.heard);
    }
}

// The asset-loading progress passes while a scene read mutes the hub.
TEST_F(CallbackManagerTest, SceneReportsBecomeSignalsUnlessSilenced) {
    CallbackManager* hub = app.callbackManager();
    QObject::connect(hub, &CallbackManager::nodeRenamed,
                     [this](const std::string& id) { journal.push_back("renamed " + id); });
    QObject::connect(hub, &CallbackManager::compCreated,
                     [this](const std::string& id) { journal.push_back("comp " + id); });
    QObject::connect(hub, &CallbackManager::compRemoved,
                     [this](const std::string& id) { journal.push_back("comp gone " + id); });
    QObject::connect(hub, &CallbackManager::assetLoaded, [this](int index, int count) {
        journal.push_back("asset " + std::to_string(index) + " of " + std::to_string(count));
    });
    QObject::connect(hub, &CallbackManager::nodeTaken, [this] { journal.push_back("taken"); });
    const auto report = [hub] {
        SceneCallbackDelegate* scene = hub->sceneDelegate();
        scene->nodeRenamed("item#1");
        scene->compCreated("compNode#2");
        scene->compRemoved("compNode#2");
        scene->assetLoaded(0, 2);
        scene->nodeTaken();
    };
    struct Case {
        std::string name;
        bool enabled;
        bool signalsAllowed;
        Lines heard;
    };
    const Case cases[] = {
        {"both on",
         true,
         true,
         {"renamed item#1", "comp compNode#2", "comp gone compNode#2", "asset 0 of 2", "taken"}},
        {"signals disallowed", true, false, {"asset 0 of 2"}},
        {"disabled, as while a scene is read", false, true, {"asset 0 of 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        hub->setEnabled(c.enabled);
        hub->setSignalsAllowed(c.signalsAllowed);
        report();
        EXPECT_EQ(journal, c.heard);
    }
}

TEST_F(CallbackManagerTest, EmittersBroadcastTheirEvent) {
    CallbackManager* hub = app.callbackManager();
    struct Case {
        std::function<void()> raise;
        std::string heard;
    };
    auto heard = [this](const std::string& what) { return [this, what] { journal.push_back(what); }; };
    QObject::connect(hub, &CallbackManager::sceneWillChange, heard("sceneWillChange"));
    QObject::connect(hub, &CallbackManager::sceneChanged, heard("sceneChanged"));
    QObject::connect(hub, &CallbackManager::compChanged, heard("compChanged"));
    QObject::connect(hub, &CallbackManager::selectionChanged, heard("selectionChanged"));
    QObject::connect(hub, &CallbackManager::fileRead, heard("fileRead"));
    QObject::connect(hub, &CallbackManager::fileSaved, heard("fileSaved"));
    QObject::connect(hub, &CallbackManager::fileImported, heard("fileImported"));
    QObject::connect(hub, &CallbackManager::assetUpdated,
                     [this](const std::string& id) { journal.push_back("assetUpdated " + id); });
    QObject::connect(hub, &CallbackManager::finishLoadAsset,
                     [this](const std::string& uri) { journal.push_back("finishLoadAsset " + uri); });
    QObject::connect(hub, &CallbackManager::preferenceChanged,
                     [this](const std::string& key) { journal.push_back("preferenceChanged " + key); });
    QObject::connect(hub, &CallbackManager::tagSelectionChanged, [this](std::uint64_t count) {
        journal.push_back("tagSelectionChanged " + std::to_string(count));
    });
    QObject::connect(hub, &CallbackManager::attributeListIndexAdded,
                     [this](const std::string& n, const std::string& a) {
                         journal.push_back("attributeListIndexAdded " + n + "." + a);
                     });
    QObject::connect(hub, &CallbackManager::attributeListIndexDeleted,
                     [this](const std::string& n, const std::string& a) {
                         journal.push_back("attributeListIndexDeleted " + n + "." + a);
                     });
    const Case cases[] = {
        {[hub] { hub->onSceneWillChange(); }, "sceneWillChange"},
        {[hub] { hub->onSceneChanged(); }, "sceneChanged"},
        {[hub] { hub->onSelectionChanged(); }, "selectionChanged"},
        {[hub] { hub->onFileRead(); }, "fileRead"},
        {[hub] { hub->onFileSaved(); }, "fileSaved"},
        {[hub] { hub->onFileImported(); }, "fileImported"},
        {[hub] { hub->onAssetUpdated("asset#1"); }, "assetUpdated asset#1"},
        {[hub] { hub->onFinishLoadAsset("file:a.png"); }, "finishLoadAsset file:a.png"},
        {[hub] { hub->onPreferenceChanged("fontSize"); }, "preferenceChanged fontSize"},
        {[hub] { hub->onTagSelectionChanged(3); }, "tagSelectionChanged 3"},
        {[hub] { hub->onAttributeListIndexAdded("n", "points"); }, "attributeListIndexAdded n.points"},
        {[hub] { hub->onAttributeListIndexDeleted("n", "points"); }, "attributeListIndexDeleted n.points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        journal.clear();
        c.raise();
        EXPECT_EQ(journal, Lines{c.heard});
        journal.clear();
        hub->setSignalsAllowed(false);
        c.raise();
        hub->setSignalsAllowed(true);
        EXPECT_TRUE(journal.empty());
    }
    hub->onCompChanged();
    EXPECT_EQ(journal, (Lines{"compChanged", "viewport composition"}));
}

TEST_F(CallbackManagerTest, BulkOperationsNestAndReportOnceAtTheOutermostEnd) {
    startBulkOperation(&app);
    node->setAttr("a", Var(1.0));
    startBulkOperation(&app);
    node->setAttr("b", Var(1.0));
    node->setAttr("a", Var(2.0));
    endBulkOperation(&app);
    EXPECT_TRUE(journal.empty());
    endBulkOperation(&app);
    EXPECT_EQ(withoutChanges(), (Lines{"event item#1.a", "finished", "viewport finished"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "changed item#1.a"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "changed item#1.b"), 1);
}

TEST_F(CallbackManagerTest, ViewportsMayLeaveWhileTheyAreTold) {
    Lines seen;
    struct Leaving : GraphicsViewportDelegate {
        std::function<void()> onFinished;
        void dirtyPropagationFinished() override { onFinished(); }
    };
    Leaving first;
    Leaving second;
    first.onFinished = [&] {
        seen.push_back("first");
        app.callbackManager()->removeViewportDelegate(&first);
        app.callbackManager()->removeViewportDelegate(&second);
    };
    second.onFinished = [&] { seen.push_back("second"); };
    app.callbackManager()->addViewportDelegate(&first);
    app.callbackManager()->addViewportDelegate(&second);
    node->setAttr("a", Var(1.0));
    node->setAttr("a", Var(2.0));
    EXPECT_EQ(seen, Lines{"first"});
}

TEST_F(CallbackManagerTest, FutureTasksRunAtTheEventQueueFlushOnceTheirFutureIsReady) {
    std::promise<void> slow;
    std::promise<void> quick;
    std::future<void> slowFuture = slow.get_future();
    std::future<void> quickFuture = quick.get_future();
    CallbackManager* hub = app.callbackManager();
    hub->registerFutureTask(slowFuture, [this, hub] {
        journal.push_back("slow");
        std::promise<void> done;
        done.set_value();
        std::future<void> later = done.get_future();
        hub->registerFutureTask(later, [this] { journal.push_back("registered by slow"); });
    });
    hub->registerFutureTask(quickFuture, [this] { journal.push_back("quick"); });
    orrery::flushEventQueue();
    EXPECT_TRUE(journal.empty());
    slow.set_value();
    quick.set_value();
    orrery::flushEventQueue();
    EXPECT_EQ(journal, (Lines{"slow", "quick"}));
    orrery::flushEventQueue();
    orrery::flushEventQueue();
    EXPECT_EQ(journal, (Lines{"slow", "quick", "registered by slow"}));
}

TEST_F(CallbackManagerTest, WaitingForFutureTasksRunsThemAllAndThoseTheyRegister) {
    CallbackManager* hub = app.callbackManager();
    std::future<void> work = std::async(std::launch::async, [] {});
    hub->registerFutureTask(work, [this, hub] {
        journal.push_back("loaded");
        std::future<void> more = std::async(std::launch::async, [] {});
        hub->registerFutureTask(more, [this] { journal.push_back("registered by loaded"); });
    });
    hub->runAllFutureTasks();
    EXPECT_EQ(journal, (Lines{"loaded", "registered by loaded"}));
}

} // namespace
