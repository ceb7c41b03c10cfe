#include "core/script/ScriptRun.h"
#include "core/script/JSEngine.h"
#include "core/script/ScriptLimits.h"
#include "core/script/ScriptObjects.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <v8-function-callback.h>
#include <v8-object.h>

#include <chrono>
#include <string>

namespace {

class ScriptRunTest : public orrery::test::ScriptTest {
protected:
    void bind(v8::Local<v8::Object> object, const std::string& answer) {
        orrery::setObjectFunction(isolate, object, "f",
                                  [this, answer](const v8::FunctionCallbackInfo<v8::Value>& info) {
                                      info.GetReturnValue().Set(string(answer));
                                  });
    }

    std::string call(const std::string& source) {
        return text(run("(function() { try { return " + source +
                        "; } catch (e) { return typeof e + ': ' + e; } })()"));
    }
};

TEST_F(ScriptRunTest, FunctionsAreBoundPerRunAndRefuseCallsAfterIt) {
    v8::Local<v8::Object> object = run("var o = {}; o").As<v8::Object>();
    {
        orrery::ScriptRun outer(isolate);
        bind(object, "outer");
        run("var kept = o.f");
        EXPECT_EQ(call("o.f()"), "outer");
        {
            orrery::ScriptRun inner(isolate);
            bind(object, "inner");
            EXPECT_EQ(call("[o.f(), kept()].join()"), "inner,inner");
            EXPECT_EQ(call("kept === o.f"), "true");
        }
        EXPECT_EQ(call("kept()"), "outer");
        run("o.f = 5");
        bind(object, "again");
        EXPECT_EQ(call("kept === o.f && o.f()"), "again");
    }
    EXPECT_EQ(call("kept()"), "string: f: the evaluation that installed this function has ended.");
}

TEST_F(ScriptRunTest, ARunPastTheTimeLimitIsStoppedAndTheNextOneWorks) {
    const orrery::ScriptLimits saved = orrery::scriptLimits();
    orrery::setScriptLimits({std::chrono::milliseconds(1), saved.nodeHeapBytes});
    v8::Local<v8::Script> loop = v8::Script::Compile(context, string("while (true) {}")).ToLocalChecked();
    {
        orrery::ScriptRun run(isolate);
        v8::TryCatch tryCatch(isolate);
        EXPECT_TRUE(run.run(loop, context).IsEmpty());
        EXPECT_TRUE(run.stopped());
    }
    orrery::setScriptLimits(saved);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{
                  "JavaScript Error: Script stopped: it ran longer than the time limit of 0.001 seconds."});
    EXPECT_EQ(text(run("6 * 7")), "42");
}

TEST(JSEngineTest, NamedIsolatesAreMadeOnceAndEnteredPerCall) {
    orrery::JSEngine& engine = orrery::test::scriptEngine();
    v8::Isolate* main = v8::Isolate::GetCurrent();
    engine.exitGuiIsolate("never entered");
    EXPECT_EQ(v8::Isolate::GetCurrent(), main);
    engine.enterGuiIsolate("window");
    v8::Isolate* window = v8::Isolate::GetCurrent();
    EXPECT_NE(window, main);
    engine.enterGuiIsolate("window");
    EXPECT_EQ(v8::Isolate::GetCurrent(), window);
    {
        orrery::test::LogCapture log;
        v8::HandleScope scope(window);
        v8::Local<v8::Context> context = orrery::newScriptContext(window);
        v8::Context::Scope contextScope(context);
        v8::Script::Compile(context, v8::String::NewFromUtf8Literal(window, "console.warn('from', 'window')"))
            .ToLocalChecked()
            ->Run(context)
            .ToLocalChecked();
        EXPECT_TRUE(log.contains(spdlog::level::warn, "JavaScript: from window"));
    }
    engine.exitGuiIsolate("window");
    EXPECT_EQ(v8::Isolate::GetCurrent(), window);
    engine.exitGuiIsolate("window");
    EXPECT_EQ(v8::Isolate::GetCurrent(), main);
    engine.enterMainIsolate();
    EXPECT_EQ(v8::Isolate::GetCurrent(), main);
    main->Exit();
}

} // namespace
