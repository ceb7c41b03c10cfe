#pragma once

#include <v8-forward.h>

class PolyMesh;

namespace orrery {

class JSCoreApi;

// The members of "def" that address single levels and meshes of the tree: "meshCountAtDepth",
// "highestDepthWithPath", "getMeshesAtDepth", "setMeshesAtDepth", "getMeshAtDepthAtIndex",
// "setMeshAtDepthAtIndex", "setTransformAtDepthAtIndex", "clearTransformAtDepthAtIndex",
// "centrePivotAtDepthAtIndex" and "setMaterialAtDepthAtIndex", set in that order.
void installHierarchyFunctions(v8::Isolate* isolate, PolyMesh& mesh, JSCoreApi& module,
                               v8::Local<v8::Object> def, int meshDepth);

} // namespace orrery
