#include "core/script/NodeScriptRun.h"

#include "core/script/ExpressionContext.h"
#include "core/script/JSError.h"
#include "core/script/ScriptCompile.h"
#include "core/script/ScriptRun.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-script.h>

namespace orrery {

void runNodeScript(const std::string& script, const std::vector<Attribute*>& attributes,
                   InputManager& manager, v8::Isolate* isolate, v8::Local<v8::Context> context,
                   JSLayerContextData::Table& storedValues, JSCoreApi& module, const NodeScriptSteps& steps) {
    v8::Context::Scope contextScope(context);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (!compileScript(isolate, context, script, tryCatch).ToLocal(&compiled))
        return;
    installExpressionInputs(attributes, manager, isolate, context, module);
    v8::Local<v8::Object> contextObject;
    if (!globalObject(isolate, context, "ctx").ToLocal(&contextObject)) {
        spdlog::debug("{}", steps.missingContextLine);
        return;
    }
    if (steps.ready && !steps.ready())
        return;
    ScriptRun run(isolate);
    installContextValues(isolate, manager, storedValues, contextObject);
    installTransformFunctions(isolate, manager, module, contextObject);
    if (steps.install)
        steps.install();
    const v8::MaybeLocal<v8::Value> result = run.run(compiled, context);
    if (!run.stopped() && checkResult(isolate, result, tryCatch, true).ok && steps.readBack)
        steps.readBack();
}

} // namespace orrery
