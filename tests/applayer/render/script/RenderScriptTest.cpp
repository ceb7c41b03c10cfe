#include "applayer/render/script/RenderScript.h"

#include "api/CallbackManager.h"
#include "api/script/JSExtendedApi.h"
#include "applayer/app/SceneScriptTrust.h"
#include "applayer/render/Render.h"
#include "applayer/render/RenderDispatcher.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/script/ScriptLimits.h"
#include "core/values/Color.h"
#include "core/values/Var.h"
#include "tests/applayer/render/RenderQueueTest.h"
#include "tests/core/render/MediaProbe.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-external.h>
#include <v8-function-callback.h>
#include <v8-isolate.h>
#include <v8-primitive.h>
#include <v8-template.h>

#include <chrono>
#include <filesystem>

namespace {

using orrery::RenderSettings;

// What the application's script module will give render scripts, reduced to the calls these tests
// need: set a composition's background, read the active composition's time, delete a node, start a
// render, write a file (guarded like the real one).
class SceneApi : public orrery::JSExtendedApi {
public:
    SceneApi(v8::Isolate* isolate, Api* api) : JSExtendedApi(isolate, api) {
        add("setBackground", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            const auto channel = [&](int i) {
                return info[i]->Int32Value(info.GetIsolate()->GetCurrentContext()).FromMaybe(0);
            };
            appOf(info)
                ->getNode(text(info, 0))
                ->setAttr("backgroundColor", Var(Color::fromArgb(255, channel(1), channel(2), channel(3))));
        });
        add("time", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            info.GetReturnValue().Set(appOf(info)->getComp()->getTime());
        });
        add("deleteNode", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            appOf(info)->scene()->takeNode(text(info, 0));
        });
        add("render", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            Api* api = appOf(info);
            orrery::RenderDispatcher dispatcher(api, api->getNode(text(info, 0)));
            dispatcher.renderNext({}, {});
            info.GetReturnValue().Set(dispatcher.failedItems() == 0);
        });
        add("writeFile", [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            if (!orrery::allowSceneScriptCall("writeFile", orrery::SceneScriptRun::storedInScene())) {
                info.GetReturnValue().Set(false);
                return;
            }
            orrery::test::writeFile(text(info, 0), text(info, 1));
            info.GetReturnValue().Set(true);
        });
    }

private:
    void add(const char* name, v8::FunctionCallback callback) {
        apiTemplate()->Set(
            isolate(), name,
            v8::FunctionTemplate::New(isolate(), callback, v8::External::New(isolate(), api())));
    }
    static Api* appOf(const v8::FunctionCallbackInfo<v8::Value>& info) {
        return static_cast<Api*>(info.Data().As<v8::External>()->Value());
    }
    static std::string text(const v8::FunctionCallbackInfo<v8::Value>& info, int i) {
        v8::String::Utf8Value utf8(info.GetIsolate(), info[i]);
        return *utf8 ? std::string(*utf8, utf8.length()) : std::string();
    }
};

// A red 4 x 2 composition at frame 3, while another composition (at frame 4) is the active one.
class RenderScriptTest : public orrery::test::RenderQueueTest {
protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        orrery::setRenderScriptModule(
            [](v8::Isolate* isolate, Api* api) { return std::make_shared<SceneApi>(isolate, api); });
        comp->setAttr("backgroundColor", Var(Color::fromArgb(255, 255, 0, 0)));
        comp->setTime(3);
        other = dynamic_cast<CompNode*>(app->scene()->createNode("compNode", ""));
        ASSERT_NE(other, nullptr);
        app->scene()->setActiveComp(other);
        other->setTime(4);
        log.clear();
    }

    void TearDown() override {
        orrery::setRenderScriptModule({});
        orrery::setSceneScriptsTrusted(false);
    }

    // Renders the one item; its failed count.
    int renderItem(NodeBase* queued, int* before = nullptr) {
        orrery::RenderDispatcher dispatcher(app.get(), queued);
        dispatcher.renderNext(
            [&](NodeBase*) {
                if (before)
                    ++*before;
            },
            {});
        return dispatcher.failedItems();
    }

    void expectSceneRestored() const {
        EXPECT_EQ(comp->getTime(), 3);
        EXPECT_EQ(other->getTime(), 4);
        EXPECT_EQ(app->scene()->getComp(), other);
        EXPECT_FALSE(app->callbackManager()->signalsBlocked());
        EXPECT_EQ(app->activity(), Api::Idle);
    }

    bool logged(spdlog::level::level_enum level, const std::string& part) const {
        for (const auto& line : log.lines())
            if (line.level == level && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    CompNode* other = nullptr;
};

TEST_F(RenderScriptTest, ASetUpScriptChangesWhatTheItemRenders) {
    NodeBase* queued = item("shot");
    queued->setAttr("renderSetupExpression", Var("if (render.renderQueueItem !== '" + queued->getId() +
                                                 "') throw new Error('wrong item'); api.setBackground('" +
                                                 comp->getId() + "', 0, 0, 255);"));
    EXPECT_EQ(renderItem(queued), 0);
    const auto decoded = orrery::test::decode(out.file("shot.0007.png"));
    ASSERT_EQ(decoded.width, 4);
    const uint8_t* p = decoded.pixel(0, 1, 1);
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0, 0, 255, 255}));
    expectSceneRestored();
}

TEST_F(RenderScriptTest, PreAndPostScriptsRunOnceEachAroundTheFrames) {
    // Through an item, and directly without one.
    NodeBase* queued = item("shot", 7, 8);
    queued->setAttr("preRenderExpression",
                    Var(std::string("console.log('pre ' + render.renderQueueItem + ' at ' + api.time())")));
    queued->setAttr("postRenderExpression", Var(std::string("console.log('post at ' + api.time())")));
    orrery::RenderDispatcher dispatcher(app.get(), queued);
    dispatcher.setFrameCompletedCallback([] { spdlog::info("frame"); });
    dispatcher.renderNext({}, {});
    EXPECT_EQ(dispatcher.failedItems(), 0);
    std::vector<std::string> heard;
    for (const auto& line : log.lines())
        if (line.text.rfind("JavaScript: ", 0) == 0 || line.text == "frame")
            heard.push_back(line.text);
    // The active composition is the rendered one; the post-render script sees its time restored.
    EXPECT_EQ(heard, (std::vector<std::string>{"JavaScript: pre " + queued->getId() + " at 3", "frame",
                                               "frame", "JavaScript: post at 3"}));
    expectSceneRestored();

    log.clear();
    RenderSettings settings = orrery::renderSettingsForItem(app.get(), queued, comp);
    settings.renderQueueItem.clear();
    settings.fileName = "direct";
    EXPECT_EQ(orrery::render(app.get(), settings, {}), out.file("direct.0008.png"));
    EXPECT_TRUE(log.contains(spdlog::level::info, "JavaScript: pre null at 3"));
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()),
              "direct.0007.png direct.0008.png shot.0007.png shot.0008.png");
}

TEST_F(RenderScriptTest, FailingScriptsFailTheRenderWithTheEnginesReport) {
    struct Case {
        const char* attribute;
        const char* script;
        spdlog::level::level_enum reportLevel;
        const char* report;
        const char* failure;
        const char* written;
    };
    const Case cases[] = {
        {"renderSetupExpression", "api.setBackground(", spdlog::level::warn,
         "Script compilation failed: SyntaxError", "was not rendered: its set-up script failed.", ""},
        {"renderSetupExpression", "throw new Error('broken');", spdlog::level::err, "Error: broken",
         "was not rendered: its set-up script failed.", ""},
        {"preRenderExpression", "}", spdlog::level::warn, "Script compilation failed: SyntaxError",
         "Nothing rendered: the pre-render script failed.", ""},
        {"preRenderExpression", "undefinedFunction()", spdlog::level::err,
         "ReferenceError: undefinedFunction", "Nothing rendered: the pre-render script failed.", ""},
        {"postRenderExpression", "throw new Error('broken')", spdlog::level::err, "Error: broken",
         "Render failed: the post-render script failed.", "shot.0007.png"},
        {"renderSetupExpression", "while (true) {}", spdlog::level::err,
         "Script stopped: it ran longer than the time limit", "was not rendered: its set-up script failed.",
         ""},
    };
    // A script that never ends is stopped at the limit; a short one keeps the test short.
    const orrery::ScriptLimits limits = orrery::scriptLimits();
    orrery::setScriptLimits({std::chrono::milliseconds(200), limits.nodeHeapBytes});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + ": " + c.script);
        log.clear();
        std::filesystem::remove_all(out.path() / "shot.0007.png");
        NodeBase* queued = item("shot");
        queued->setAttr(c.attribute, Var(std::string(c.script)));
        int before = 0;
        EXPECT_EQ(renderItem(queued, &before), 1);
        EXPECT_EQ(before, std::string(c.attribute) == "renderSetupExpression" ? 0 : 1);
        EXPECT_TRUE(logged(c.reportLevel, c.report));
        EXPECT_TRUE(logged(spdlog::level::err, c.failure));
        EXPECT_EQ(orrery::test::TempDir::listing(out.path()), c.written);
        expectSceneRestored();
    }
    orrery::setScriptLimits(limits);
}

TEST_F(RenderScriptTest, AnItemItsSetUpScriptDeletesIsSkipped) {
    NodeBase* queued = item("shot");
    const std::string id = queued->getId();
    queued->setAttr("renderSetupExpression", Var(std::string("api.deleteNode(render.renderQueueItem)")));
    int before = 0;
    EXPECT_EQ(renderItem(queued, &before), 0);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(app->getNode(id), nullptr);
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "The render item " + id + " no longer exists; it is skipped."));
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "");
}

TEST_F(RenderScriptTest, APreRenderScriptThatDeletesTheCompositionRendersNothing) {
    NodeBase* queued = item("shot");
    queued->setAttr("preRenderExpression", Var("api.deleteNode('" + comp->getId() + "')"));
    EXPECT_EQ(renderItem(queued), 1);
    EXPECT_TRUE(
        log.contains(spdlog::level::err, "Nothing rendered: the pre-render script deleted the composition."));
    EXPECT_EQ(app->scene()->getComp(), other);
    EXPECT_EQ(other->getTime(), 4);
    EXPECT_FALSE(app->callbackManager()->signalsBlocked());
    EXPECT_EQ(app->activity(), Api::Idle);
    EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "");
}

TEST_F(RenderScriptTest, ARenderStartedByARenderScriptIsRefused) {
    NodeBase* inner = item("inner");
    for (const char* attribute : {"renderSetupExpression", "preRenderExpression"}) {
        SCOPED_TRACE(attribute);
        log.clear();
        NodeBase* outer = item("outer");
        outer->setAttr(attribute, Var("api.render('" + inner->getId() + "')"));
        EXPECT_EQ(renderItem(outer), 1);
        EXPECT_TRUE(log.contains(spdlog::level::err, "Render refused: a render is already running."));
        EXPECT_EQ(orrery::test::TempDir::listing(out.path()), "");
        expectSceneRestored();
    }
}

TEST_F(RenderScriptTest, SceneScriptsAreRefusedFileWritesUntilTrusted) {
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        log.clear();
        orrery::setSceneScriptsTrusted(trusted);
        NodeBase* queued = item("shot");
        const std::string note = out.file("note.txt");
        queued->setAttr("renderSetupExpression", Var("api.writeFile('" + note + "', 'x')"));
        EXPECT_EQ(renderItem(queued), trusted ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(note), trusted);
        EXPECT_EQ(std::filesystem::exists(out.path() / "shot.0007.png"), trusted);
        EXPECT_EQ(log.contains(spdlog::level::err,
                               "JavaScript: writeFile refused for a script stored in the scene; "
                               "allow it with --trust-scene-scripts."),
                  !trusted);
    }
}

} // namespace
