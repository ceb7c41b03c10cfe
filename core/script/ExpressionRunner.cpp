#include "core/script/ExpressionRunner.h"

#include "core/script/ExpressionContext.h"
#include "core/script/JSError.h"
#include "core/script/ResultConversion.h"
#include "core/script/ScriptCompile.h"
#include "core/script/ScriptObjects.h"
#include "core/script/ScriptRun.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-script.h>

namespace orrery {

double calculateNumericExpression(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                  const std::string& script, const std::vector<double>& values) {
    v8::HandleScope scope(isolate);
    v8::Context::Scope contextScope(context);
    for (size_t i = 0; i < values.size(); ++i)
        static_cast<void>(
            context->Global()
                ->Set(context, scriptKey(isolate, fmt::format("n{}", i)), v8::Number::New(isolate, values[i]))
                .FromMaybe(false));
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (!compileScript(isolate, context, script, tryCatch).ToLocal(&compiled))
        return 0.0;
    ScriptRun run(isolate);
    v8::Local<v8::Value> result;
    if (!run.run(compiled, context).ToLocal(&result)) {
        if (!run.stopped())
            spdlog::warn("JavaScript Error: {}.", toUtf8(isolate, tryCatch.Exception()));
        return 0.0;
    }
    return result->NumberValue(context).FromMaybe(0.0);
}

Var calculateExpression(v8::Isolate* isolate, v8::Local<v8::Context> context, const std::string& script,
                        const std::vector<Attribute*>& inputs, InputManager& manager,
                        JSLayerContextData::Table& storedValues, JSCoreApi& module) {
    v8::HandleScope scope(isolate);
    v8::Context::Scope contextScope(context);
    installExpressionInputs(inputs, manager, isolate, context, module);
    v8::Local<v8::Object> contextObject;
    if (!globalObject(isolate, context, "ctx").ToLocal(&contextObject)) {
        spdlog::debug("Missing Module. Aborting JavaScript.");
        return Var(true);
    }
    ScriptRun run(isolate);
    installContextValues(isolate, manager, storedValues, contextObject);
    installTransformFunctions(isolate, manager, module, contextObject);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (!compileScript(isolate, context, script, tryCatch).ToLocal(&compiled))
        return Var(0);
    v8::MaybeLocal<v8::Value> result = run.run(compiled, context);
    if (run.stopped() || !checkResult(isolate, result, tryCatch, true).ok)
        return Var();
    return convertScriptResult(isolate, result.ToLocalChecked()).value_or(Var());
}

} // namespace orrery
