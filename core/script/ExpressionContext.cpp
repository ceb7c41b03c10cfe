#include "core/script/ExpressionContext.h"

#include "core/geometry/Manipulator3D.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/DrawableNode.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/data/PointData.h"
#include "core/scene/assets/CsvAsset.h"
#include "core/scene/assets/TextAsset.h"
#include "core/script/MeshConversion.h"
#include "core/script/ScriptAssets.h"
#include "core/script/ScriptObjects.h"
#include "core/script/ScriptValues.h"
#include "core/script/ScriptingPath.h"
#include "core/script/api/JSCoreApi.h"
#include "core/script/api/JSMatrix.h"
#include "core/script/api/JSMesh.h"
#include "core/script/api/JSPath.h"
#include "core/script/evaluation/TransformQueries.h"
#include "core/values/AssetId.h"
#include "core/values/Color.h"
#include "core/values/NodeId.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"

#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <optional>
#include <string>

namespace orrery {
namespace {

void setGlobal(v8::Local<v8::Context> context, const std::string& name, v8::Local<v8::Value> value) {
    v8::Isolate* isolate = context->GetIsolate();
    static_cast<void>(context->Global()->Set(context, scriptKey(isolate, name), value).FromMaybe(false));
}

// An array of objects with "position", "rotation" (degrees) and "normal" per point.
v8::Local<v8::Object> pointSetObject(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                     const PointData& points) {
    const v8::Local<v8::Array> array = v8::Array::New(isolate, int(points.positions.size()));
    for (size_t i = 0; i < points.positions.size(); ++i) {
        const Line2D line = i < points.rotationLines.size() ? points.rotationLines[i] : Line2D{};
        const v8::Local<v8::Object> point = v8::Object::New(isolate);
        setNestedNumber(isolate, point, "position", "x", points.positions[i].x);
        setNestedNumber(isolate, point, "position", "y", points.positions[i].y);
        setObjectValue<double>(isolate, point, "rotation",
                               i < points.rotationLines.size() ? rotationDegrees(line) : 0.0);
        setNestedNumber(isolate, point, "normal", "x", line.end.x - line.start.x);
        setNestedNumber(isolate, point, "normal", "y", line.end.y - line.start.y);
        static_cast<void>(array->Set(context, uint32_t(i), point).FromMaybe(false));
    }
    const v8::Local<v8::Object> object = v8::Object::New(isolate);
    static_cast<void>(object->Set(context, scriptKey(isolate, "points"), array).FromMaybe(false));
    return object;
}

// A table as the JSON value of its columns; a text as JSON or as a string. A table without JSON text
// sets nothing, and the inputs after it are still installed.
void installAsset(const AssetId& id, const std::string& name, v8::Isolate* isolate,
                  v8::Local<v8::Context> context) {
    v8::Local<v8::Value> value;
    if (const CsvAsset* table = getCsvAsset(id))
        value = jsonStringToV8(isolate, table->json.data(), table->json.size());
    else if (const TextAsset* text = getTextAsset(id))
        value = text->isJson ? jsonStringToV8(isolate, text->text.data(), text->text.size())
                             : v8::Local<v8::Value>(scriptString(isolate, text->text));
    if (!value.IsEmpty())
        setGlobal(context, name, value);
}

// The connected layer: "hasInput", and for a drawable its placement ("layer": position, scale and
// rotation) and for a shape its outline in composition space ("path") and its own mesh ("mesh").
void installLayer(Attribute* input, const std::string& name, InputManager& manager, v8::Isolate* isolate,
                  v8::Local<v8::Context> context, JSCoreApi& module) {
    static const int polyMeshId = getAttrId(requireDefinition_("shape"), "polyMesh");
    NodeBase* node = input->getValue().as<NodeId>().node;
    const v8::Local<v8::Object> object = v8::Object::New(isolate);
    static_cast<void>(
        object->Set(context, scriptKey(isolate, "hasInput"), v8::Boolean::New(isolate, node != nullptr))
            .FromMaybe(false));
    if (!node) {
        setGlobal(context, name, object);
        return;
    }
    auto* drawable = dynamic_cast<DrawableNode*>(node);
    if (!drawable)
        return;
    const SkM44 global = drawable->globalTransform3d(manager);
    const Manipulator3D parts = Manipulator3D::MakeApproximate(global);
    const v8::Local<v8::Object> layer = v8::Object::New(isolate);
    setNestedNumber(isolate, layer, "position", "x", parts.position.x);
    setNestedNumber(isolate, layer, "position", "y", parts.position.y);
    setNestedNumber(isolate, layer, "position", "z", parts.position.z);
    setNestedNumber(isolate, layer, "scale", "x", parts.scale.x);
    setNestedNumber(isolate, layer, "scale", "y", parts.scale.y);
    setNestedNumber(isolate, layer, "rotation", "x", parts.rotation.x);
    setNestedNumber(isolate, layer, "rotation", "y", parts.rotation.y);
    setNestedNumber(isolate, layer, "rotation", "z", parts.rotation.z);
    static_cast<void>(object->Set(context, scriptKey(isolate, "layer"), layer).FromMaybe(false));
    if (dynamic_cast<ShapeNode*>(node)) {
        const PolyMesh mesh = manager.value<PolyMesh>(manager.external(input, polyMeshId));
        // x, y and the projective row and column of the 4x4 transform; z is dropped.
        const SkMatrix flat = SkMatrix::MakeAll(global.rc(0, 0), global.rc(0, 1), global.rc(0, 3),
                                                global.rc(1, 0), global.rc(1, 1), global.rc(1, 3),
                                                global.rc(3, 0), global.rc(3, 1), global.rc(3, 3));
        JSPath path(mesh.getFlattenedPath());
        path.path.transform(flat);
        static_cast<void>(
            object->Set(context, scriptKey(isolate, "path"), module.createPathObj(&path)).FromMaybe(false));
        static_cast<void>(object
                              ->Set(context, scriptKey(isolate, "mesh"),
                                    module.createMeshObj(v8MeshFromPolyMesh(mesh).get()))
                              .FromMaybe(false));
    }
    setGlobal(context, name, object);
}

void installInput(Attribute* input, const std::string& name, InputManager& manager, v8::Isolate* isolate,
                  v8::Local<v8::Context> context, JSCoreApi& module) {
    const std::string type = input->getValue().handler()->typeName();
    if (type == "double")
        setGlobal(context, name, v8::Number::New(isolate, manager.value<double>(input)));
    else if (type == "int")
        setGlobal(context, name, v8::Number::New(isolate, manager.value<int>(input)));
    else if (type == "bool")
        setGlobal(context, name, v8::Number::New(isolate, manager.value<bool>(input) ? 1 : 0));
    else if (type == "string")
        setGlobal(context, name, scriptString(isolate, manager.value<std::string>(input)));
    else if (type == "color")
        setGlobalVariable(manager.value<Color>(input), name, isolate, context);
    else if (type == "double2")
        setGlobalVariable(manager.value<num2<double>>(input), name, isolate, context);
    else if (type == "double3")
        setGlobalVariable(manager.value<num3<double>>(input), name, isolate, context);
    else if (type == "int2")
        setGlobalVariable(manager.value<num2<int>>(input), name, isolate, context);
    else if (type == "assetId")
        installAsset(manager.value<AssetId>(input), name, isolate, context);
    else if (type == "pointData")
        setGlobal(context, name, pointSetObject(isolate, context, input->getValue().as<PointData>()));
    else if (type == "nodeId")
        installLayer(input, name, manager, isolate, context, module);
}

} // namespace

void installExpressionInputs(const std::vector<Attribute*>& inputs, InputManager& manager,
                             v8::Isolate* isolate, v8::Local<v8::Context> context, JSCoreApi& module) {
    v8::HandleScope scope(isolate);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string instanceName = inputs[i]->getInstanceName();
        installInput(inputs[i], instanceName.empty() ? std::to_string(i) : instanceName, manager, isolate,
                     context, module);
    }
}

void installContextValues(v8::Isolate* isolate, InputManager& manager,
                          JSLayerContextData::Table& storedValues, v8::Local<v8::Object> contextObject) {
    v8::HandleScope scope(isolate);
    setObjectValue<int>(isolate, contextObject, "index", manager.contextValue<context::Index>(0));
    setObjectValue<int>(isolate, contextObject, "count", manager.contextValue<context::Count>(0));
    const num2<double> position = manager.contextValue<context::Position>({0.0, 0.0});
    setObjectValue<double>(isolate, contextObject, "positionX", position.x);
    setObjectValue<double>(isolate, contextObject, "positionY", position.y);
    const InputManager* asking = manager.explicitParent();
    if (asking && asking->attribute) {
        setObjectValue<std::string>(isolate, contextObject, "attributeId",
                                    getScriptingPath(asking->attribute, false, nullptr));
        NodeBase* layer = findVisibleAncestor(asking->attribute->getNode());
        setObjectValue<std::string>(isolate, contextObject, "layerId",
                                    layer ? layer->getId() : std::string());
        setObjectValue<std::string>(isolate, contextObject, "niceName", getNiceName(layer));
    }
    installStoredValueFunctions(isolate, storedValues, contextObject);
}

void installTransformFunctions(v8::Isolate* isolate, InputManager& manager, JSCoreApi& module,
                               v8::Local<v8::Object> contextObject) {
    const auto install = [&](const char* name, std::optional<SkMatrix> (*query)(const InputManager*)) {
        setObjectFunction(isolate, contextObject, name,
                          [isolate, query, manager = &manager, module = &module](const auto& info) {
                              const std::optional<SkMatrix> matrix = query(manager);
                              if (!matrix)
                                  return info.GetReturnValue().SetNull();
                              JSMatrix record{*matrix};
                              info.GetReturnValue().Set(module->createMatrixObj(&record));
                          });
    };
    install("transformationMatrix", &getContextTransform);
    install("globalTransformationMatrix", &getContextGlobalTransform);
}

bool isHiddenContainer(const NodeBase* node) {
    const NodeDefinition* definition = node->definition();
    return definition && (definition->isOfType("hiddenFolder") || definition->isOfType("animationCurveBase"));
}

NodeBase* findVisibleAncestor(NodeBase* node) {
    if (!node)
        return nullptr;
    NodeBase* current = getNodeParent(node);
    if (!current || !isHiddenContainer(current))
        return node;
    while (isHiddenContainer(current)) {
        current = getNodeParent(current);
        if (!current)
            return nullptr;
        if (NodeBase* above = getNodeParent(current); above && above->getType() == "hiddenFolder")
            current = above;
    }
    return current;
}

} // namespace orrery
