#pragma once

#include "core/script/JSLayerContextData.h"

#include <v8-forward.h>

#include <vector>

class Attribute;
class InputManager;
class NodeBase;

namespace orrery {

class JSCoreApi;

// What every JavaScript runner puts into the script's context before it runs.

// One global per input attribute, named by its instance name or else its position ("0", "1", ...):
// numbers (a bool as 1 or 0), texts, plain objects for colours and points, the data of CSV and text
// assets, the points of a point set and the placement and outline of a connected layer. Inputs of
// other types set nothing.
void installExpressionInputs(const std::vector<Attribute*>& inputs, InputManager& manager,
                             v8::Isolate* isolate, v8::Local<v8::Context> context, JSCoreApi& module);

// Fills the context object: "index", "count", "positionX" and "positionY" of the evaluation chain;
// "attributeId", "layerId" and "niceName" of the attribute that asked for the value; and the functions
// "hasObject", "saveObject" and "loadObject" over the stored values.
void installContextValues(v8::Isolate* isolate, InputManager& manager,
                          JSLayerContextData::Table& storedValues, v8::Local<v8::Object> contextObject);

// The functions "transformationMatrix" and "globalTransformationMatrix" of the context object: the
// transforms of the nearest other transform node up the evaluation chain as script matrices, or null.
void installTransformFunctions(v8::Isolate* isolate, InputManager& manager, JSCoreApi& module,
                               v8::Local<v8::Object> contextObject);

// The node that the user sees in the layer tree for the node: itself, or the nearest ancestor outside
// the hidden containers it sits in; null when there is none.
NodeBase* findVisibleAncestor(NodeBase* node);

// A hidden folder or an animation curve: containers that the layer tree does not show.
bool isHiddenContainer(const NodeBase* node);

} // namespace orrery
