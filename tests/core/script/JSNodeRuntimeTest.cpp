#include "core/script/JSNodeRuntime.h"
#include "core/graph/PersistentData.h"
#include "core/script/JSLayerContextData.h"
#include "core/script/MeshConversion.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-script.h>

#include <memory>
#include <string>

namespace {

class JSNodeRuntimeTest : public orrery::test::ScriptNodeTest {
protected:
    void SetUp() override { holder = add("javaScript"); }

    // Runs the script in the runtime's context and gives its result as JSON; with a record, through that
    // evaluation record and with the stored-value functions on "ctx".
    std::string run(orrery::JSNodeRuntime& runtime, const std::string& source,
                    PersistentData* record = nullptr) {
        InputManager manager(holder->getNodeAttribute("out"), nullptr, true);
        if (record)
            manager.persistentData = record;
        std::string result;
        runtime.evaluate(manager, [&](v8::Isolate* isolate, v8::Local<v8::Context> context,
                                      orrery::JSLayerContextData::Table& stored, orrery::JSCoreApi&) {
            v8::Context::Scope scope(context);
            if (record)
                orrery::installStoredValueFunctions(
                    isolate, stored,
                    context->Global()
                        ->Get(context, v8::String::NewFromUtf8Literal(isolate, "ctx"))
                        .ToLocalChecked()
                        .As<v8::Object>());
            v8::Local<v8::Value> value =
                v8::Script::Compile(context,
                                    v8::String::NewFromUtf8(isolate, source.c_str()).ToLocalChecked())
                    .ToLocalChecked()
                    ->Run(context)
                    .ToLocalChecked();
            result = orrery::v8ToJsonString(isolate, value);
        });
        return result;
    }

    NodeBase* holder = nullptr;
};

TEST_F(JSNodeRuntimeTest, ContextsHoldTheModuleTheContextObjectAndTheNamedModules) {
    orrery::JSNodeRuntime runtime;
    runtime.init({"def", "extra"});
    v8::Isolate* isolate = runtime.isolate();
    runtime.init({});
    EXPECT_EQ(runtime.isolate(), isolate);
    EXPECT_EQ(run(runtime, "[typeof orrery.Path, Object.keys(ctx).length, typeof def, typeof extra]"),
              "[\"function\",0,\"object\",\"object\"]");
    EXPECT_EQ(run(runtime, "var kept = 1; kept"), "1");
    EXPECT_EQ(run(runtime, "kept"), "1");
    runtime.resetContext(false);
    EXPECT_EQ(runtime.isolate(), isolate);
    EXPECT_EQ(run(runtime, "[typeof kept, Object.keys(ctx).length]"), "[\"undefined\",0]");
    run(runtime, "var kept = 2; 0");
    runtime.resetContext(true);
    EXPECT_EQ(run(runtime, "[typeof kept, typeof def]"), "[\"undefined\",\"object\"]");
}

TEST_F(JSNodeRuntimeTest, AnIsolateStillEnteredIsLeftBeforeItIsDisposed) {
    orrery::JSNodeRuntime runtime;
    runtime.init({});
    runtime.isolate()->Enter();
    runtime.isolate()->Enter();
    runtime.resetContext(true);
    EXPECT_EQ(run(runtime, "3"), "3");
    auto leftEntered = std::make_unique<orrery::JSNodeRuntime>();
    leftEntered->init({});
    leftEntered->isolate()->Enter();
    leftEntered.reset();
    EXPECT_NE(v8::Isolate::GetCurrent(), nullptr);
}

TEST_F(JSNodeRuntimeTest, StoredValuesGoWithTheirIsolate) {
    PersistentData record;
    {
        orrery::JSNodeRuntime runtime;
        runtime.init({});
        EXPECT_EQ(run(runtime, "ctx.saveObject('kept', {n: 1}); ctx.hasObject('kept')", &record), "true");
        EXPECT_EQ(run(runtime, "ctx.loadObject('kept').n", &record), "1");
        runtime.resetContext(true);
        EXPECT_EQ(run(runtime, "ctx.hasObject('kept')", &record), "false");
        EXPECT_EQ(run(runtime, "ctx.saveObject('kept', {n: 2}); ctx.loadObject('kept').n", &record), "2");
    }
    const auto stored = std::static_pointer_cast<orrery::JSLayerContextData>(record.sharedData);
    ASSERT_TRUE(stored);
    orrery::JSNodeRuntime other;
    other.init({});
    EXPECT_TRUE(stored->table(other.isolate()).empty());
}

} // namespace
