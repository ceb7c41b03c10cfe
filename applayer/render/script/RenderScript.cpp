#include "applayer/render/script/RenderScript.h"

#include "api/script/JSExtendedApi.h"
#include "applayer/app/DesktopApp.h"
#include "applayer/app/SceneScriptTrust.h"
#include "core/script/JSError.h"
#include "core/script/ScriptCompile.h"
#include "core/script/ScriptIsolate.h"
#include "core/script/ScriptLimits.h"
#include "core/script/ScriptObjects.h"
#include "core/script/ScriptRun.h"
#include "core/script/V8Console.h"
#include "core/script/api/JSCoreApi.h"

#include <spdlog/spdlog.h>
#include <v8-array-buffer.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-script.h>

namespace orrery {

namespace {

RenderScriptModule& moduleMaker() {
    static RenderScriptModule make;
    return make;
}

void installRenderObject(v8::Isolate* isolate, v8::Local<v8::Context> context, const std::string& item) {
    const v8::Local<v8::Object> render = v8::Object::New(isolate);
    const v8::Local<v8::Value> id = item.empty() ? v8::Local<v8::Value>(v8::Null(isolate))
                                                 : v8::Local<v8::Value>(scriptString(isolate, item));
    static_cast<void>(render->Set(context, scriptKey(isolate, "renderQueueItem"), id).FromMaybe(false));
    static_cast<void>(context->Global()->Set(context, scriptKey(isolate, "render"), render).FromMaybe(false));
}

// Compiles and runs the script in a fresh context of the entered isolate; true when it ran to its end.
bool runInFreshContext(v8::Isolate* isolate, Api* api, const std::string& script, const std::string& item) {
    v8::HandleScope handles(isolate);
    const v8::Local<v8::Context> context = newScriptContext(isolate);
    if (context.IsEmpty()) {
        spdlog::error("JavaScript: Context creation failed.");
        return false;
    }
    v8::Context::Scope contextScope(context);
    // The modules belong to the isolate and go before it, at the end of this scope.
    std::unique_ptr<JSCoreApi> core;
    const std::shared_ptr<JSExtendedApi> application = moduleMaker() ? moduleMaker()(isolate, api) : nullptr;
    if (application) {
        application->instantiateOrreryModule(context);
        application->instantiateAPIModule(context);
    } else {
        core = std::make_unique<JSCoreApi>(isolate);
        core->instantiateOrreryModule(context);
    }
    installRenderObject(isolate, context, item);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (!compileScript(isolate, context, script, tryCatch).ToLocal(&compiled)) {
        return false;
    }
    ScriptRun run(isolate);
    const v8::MaybeLocal<v8::Value> result = run.run(compiled, context);
    return !run.stopped() && checkResult(isolate, result, tryCatch, true).ok;
}

} // namespace

bool runRenderScript(Api* api, const std::string& script, const std::string& renderQueueItem) {
    // V8 runs once the application's engine has set it up.
    const auto* app = dynamic_cast<DesktopApp*>(api);
    if (!app || !app->jsEngine()) {
        spdlog::error("JavaScript: this program runs no script engine.");
        return false;
    }
    SceneScriptRun sceneScript(true);
    const std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(
        v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    v8::Isolate::CreateParams parameters;
    parameters.array_buffer_allocator = allocator.get();
    v8::Isolate* isolate = newScriptIsolate(parameters, scriptLimits().nodeHeapBytes);
    auto console = std::make_unique<V8Console>(isolate);
    bool ran = false;
    {
        v8::Isolate::Scope isolateScope(isolate);
        ran = runInFreshContext(isolate, api, script, renderQueueItem);
    }
    console.reset();
    disposeScriptIsolate(isolate);
    return ran && sceneScript.refusedCalls() == 0;
}

void setRenderScriptModule(RenderScriptModule make) {
    moduleMaker() = std::move(make);
}

} // namespace orrery
