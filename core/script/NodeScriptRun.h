#pragma once

#include "core/script/JSLayerContextData.h"

#include <v8-forward.h>

#include <functional>
#include <string>
#include <vector>

class Attribute;
class InputManager;

namespace orrery {

class JSCoreApi;

// What a node's script run adds to the shared steps: whether its own modules are there (they log their
// own refusal), what it installs on them once the run has begun, and what it reads back after a good run.
struct NodeScriptSteps {
    const char* missingContextLine;
    std::function<bool()> ready;
    std::function<void()> install;
    std::function<void()> readBack;
};

// The run of the deformer and particle runners: enters the context, compiles the script (a failure is
// logged and ends the run), installs the inputs, finds "ctx" (missing: steps.missingContextLine at debug
// level), fills it, runs the script within the limits and reports a failure through checkResult.
void runNodeScript(const std::string& script, const std::vector<Attribute*>& attributes,
                   InputManager& manager, v8::Isolate* isolate, v8::Local<v8::Context> context,
                   JSLayerContextData::Table& storedValues, JSCoreApi& module, const NodeScriptSteps& steps);

} // namespace orrery
