#pragma once

#include "core/script/JSLayerContextData.h"
#include "core/values/Var.h"

#include <v8-forward.h>

#include <string>
#include <vector>

class Attribute;
class InputManager;

namespace orrery {

class JSCoreApi;

// The runners of attribute expressions. The caller has entered the isolate and keeps the context
// between evaluations, so globals that a script declares persist; each runner enters the context for
// the call and compiles the script anew. Script errors are logged, never thrown.

// Runs the script with the values as the globals "n0", "n1", ... and returns its completion value as a
// number; 0 when it does not compile, fails or is stopped.
double calculateNumericExpression(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                  const std::string& script, const std::vector<double>& values);

// Runs the script over the input attributes and the context object "ctx" and returns its completion
// value as a Var: "bool", "int", "double", "string", "polyMesh" (script paths and meshes), "pointData"
// (point clouds), "double2" (points, and objects and pairs of numbers), "color" (objects with r, g, b
// and pairs of three or four numbers), else "int" 0. A failed or stopped run gives an invalid Var, a
// failed compile "int" 0, a context without "ctx" "bool" true.
Var calculateExpression(v8::Isolate* isolate, v8::Local<v8::Context> context, const std::string& script,
                        const std::vector<Attribute*>& inputs, InputManager& manager,
                        JSLayerContextData::Table& storedValues, JSCoreApi& module);

} // namespace orrery
