#pragma once

#include "core/script/JSLayerContextData.h"

#include <v8-forward.h>

#include <string>
#include <vector>

class Attribute;
class InputManager;
class PolyMesh;

namespace orrery {

class JSCoreApi;

// Runs a deformer script, which changes the mesh tree in place through the module object "def": its
// bounds, depth and meshes level by level, transforms, pivots and materials, and all points at once.
// The caller has entered the isolate, opened a handle scope and keeps "ctx" and "def" in the context.
// Failures are logged; what the script changed before failing stays changed.
void calculateDeformerExpression(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                 const std::string& script, const std::vector<Attribute*>& attributes,
                                 InputManager& manager, PolyMesh& mesh,
                                 JSLayerContextData::Table& storedValues, JSCoreApi& module);

// Sets the members of "def" bound to the mesh tree of this run.
void installDeformerFunctions(v8::Isolate* isolate, PolyMesh& mesh, JSCoreApi& module,
                              v8::Local<v8::Object> def);

} // namespace orrery
