#include "api/AppBase.h"
#include "api/script/FireCallback.h"
#include "api/script/JSExtendedApi.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <v8-function-callback.h>
#include <v8-object.h>
#include <v8-template.h>

#include <string>
#include <vector>

namespace {

// Adds one function to the module, as the application layer's module does.
class GreetingApi : public orrery::JSExtendedApi {
public:
    GreetingApi(v8::Isolate* isolate, Api* api) : JSExtendedApi(isolate, api) {
        apiTemplate()->Set(
            isolate, "greet",
            v8::FunctionTemplate::New(isolate, [](const v8::FunctionCallbackInfo<v8::Value>& info) {
                info.GetReturnValue().Set(v8::String::NewFromUtf8Literal(info.GetIsolate(), "hello"));
            }));
    }
};

class ScriptModuleTest : public orrery::test::ScriptTest {
public:
    v8::Global<v8::Object> object(const std::string& source) {
        return v8::Global<v8::Object>(isolate, run(source).As<v8::Object>());
    }
};

TEST_F(ScriptModuleTest, ContextsGetTheApiModuleBesideTheEnginesOwn) {
    AppBase app;
    GreetingApi module(isolate, &app);
    EXPECT_EQ(module.api(), &app);
    EXPECT_EQ(text(run("typeof api")), "undefined");
    module.instantiateAPIModule(context);
    module.instantiateOrreryModule(context);
    EXPECT_EQ(text(run("api.greet()")), "hello");
    EXPECT_EQ(text(run("typeof orrery.Path")), "function");
}

TEST_F(ScriptModuleTest, CallbacksCallTheNamedFunctionOfTheObject) {
    v8::Global<v8::Object> target =
        object("var calls = []; ({ onPost(a, b) { calls.push(this.tag + ':' + a + ',' + b); }, tag: 't', "
               "onFail() { throw new Error('broken'); }, notAFunction: 3 })");
    std::vector<v8::Local<v8::Value>> arguments{string("x"), string("y")};
    orrery::fireCallback("onPost", isolate, target, &arguments);
    EXPECT_EQ(text(run("calls.join('|')")), "t:x,y");
    orrery::fireCallback("onPost", isolate, target);
    EXPECT_EQ(text(run("calls.join('|')")), "t:x,y|t:undefined,undefined");

    orrery::fireCallback("notAFunction", isolate, target);
    orrery::fireCallback("missing", isolate, target);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Script callback 'notAFunction' is not a function."));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Script callback 'missing' is not a function."));

    log.clear();
    orrery::fireCallback("onFail", isolate, target);
    bool reported = false;
    for (const auto& line : log.lines())
        reported =
            reported || (line.level == spdlog::level::err && line.text.find("broken") != std::string::npos);
    EXPECT_TRUE(reported);
}

} // namespace
