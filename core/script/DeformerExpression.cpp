#include "core/script/DeformerExpression.h"

#include "core/geometry/PolyMesh.h"
#include "core/script/DeformerHierarchy.h"
#include "core/script/MeshTree.h"
#include "core/script/NodeScriptRun.h"
#include "core/script/ScriptCompile.h"
#include "core/script/ScriptObjects.h"
#include "core/script/binding/ScriptErrors.h"

#include <spdlog/spdlog.h>
#include <v8-container.h>
#include <v8-context.h>
#include <v8-function-callback.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

namespace orrery {
namespace {

using CallbackInfo = v8::FunctionCallbackInfo<v8::Value>;

v8::Local<v8::Object> pointObject(v8::Isolate* isolate, double x, double y) {
    const v8::Local<v8::Object> point = v8::Object::New(isolate);
    setObjectValue<double>(isolate, point, "x", x);
    setObjectValue<double>(isolate, point, "y", y);
    return point;
}

v8::Local<v8::Object> boundingBoxObject(v8::Isolate* isolate, const PolyMesh& mesh) {
    const Rect box = mesh.fullBoundingBox();
    const v8::Local<v8::Object> object = v8::Object::New(isolate);
    setObjectValue<double>(isolate, object, "x", box.position.x);
    setObjectValue<double>(isolate, object, "y", box.position.y);
    setObjectValue<double>(isolate, object, "width", box.size.x);
    setObjectValue<double>(isolate, object, "height", box.size.y);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    static_cast<void>(
        object
            ->Set(context, scriptKey(isolate, "centre"),
                  pointObject(isolate, box.position.x + box.size.x / 2, box.position.y + box.size.y / 2))
            .FromMaybe(false));
    setObjectValue<double>(isolate, object, "left", box.position.x);
    setObjectValue<double>(isolate, object, "right", box.position.x + box.size.x);
    setObjectValue<double>(isolate, object, "top", box.position.y + box.size.y);
    setObjectValue<double>(isolate, object, "bottom", box.position.y);
    return object;
}

v8::Local<v8::Array> allPoints(v8::Isolate* isolate, PolyMesh& root) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const v8::Local<v8::Array> points = v8::Array::New(isolate);
    uint32_t count = 0;
    visitPostOrder(root, [&](PolyMesh& mesh) {
        visitContours(*mesh.geometry(), [&](Path&& contour) {
            for (int i = 0; i < contour.pointCount(); ++i) {
                const num2<double> point = contour.pointAt(i);
                static_cast<void>(
                    points->Set(context, count++, pointObject(isolate, point.x, point.y)).FromMaybe(false));
            }
        });
    });
    return points;
}

void setAllPoints(v8::Isolate* isolate, PolyMesh& root, const CallbackInfo& info) {
    if (info.Length() < 1 || !info[0]->IsArray())
        return binding::throwString(isolate, "Expected a points argument.");
    const v8::Local<v8::Array> points = info[0].As<v8::Array>();
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const uint32_t count = points->Length();
    uint32_t next = 0;
    visitPostOrder(root, [&](PolyMesh& mesh) {
        if (next >= count) {
            spdlog::error("JavaScript Deformer: Attempting to set point positions on a non existent mesh.");
            return;
        }
        Path& path = *mesh.geometry();
        for (int j = 0; j < path.pointCount() && next < count; ++j) {
            v8::Local<v8::Value> element;
            if (!points->Get(context, next).ToLocal(&element) || !element->IsObject())
                return;
            const v8::Local<v8::Object> point = element.As<v8::Object>();
            path.setPoint(j, {getNumberOption(isolate, point, "x"), getNumberOption(isolate, point, "y")});
            ++next;
        }
    });
}

} // namespace

void installDeformerFunctions(v8::Isolate* isolate, PolyMesh& mesh, JSCoreApi& module,
                              v8::Local<v8::Object> def) {
    PolyMesh* root = &mesh;
    setObjectFunction(isolate, def, "getBoundingBox", [isolate, root](const CallbackInfo& info) {
        info.GetReturnValue().Set(boundingBoxObject(isolate, *root));
    });
    const int meshDepth = levelCount(mesh) - 1;
    setObjectValue<int>(isolate, def, "meshDepth", meshDepth);
    installHierarchyFunctions(isolate, mesh, module, def, meshDepth);
    setObjectFunction(isolate, def, "getPoints", [isolate, root](const CallbackInfo& info) {
        info.GetReturnValue().Set(allPoints(isolate, *root));
    });
    setObjectFunction(isolate, def, "setPoints",
                      [isolate, root](const CallbackInfo& info) { setAllPoints(isolate, *root, info); });
}

void calculateDeformerExpression(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                 const std::string& script, const std::vector<Attribute*>& attributes,
                                 InputManager& manager, PolyMesh& mesh,
                                 JSLayerContextData::Table& storedValues, JSCoreApi& module) {
    v8::Local<v8::Object> def;
    runNodeScript(script, attributes, manager, isolate, context, storedValues, module,
                  {"Missing Context Module. Aborting JavaScript.",
                   [&] {
                       if (globalObject(isolate, context, "def").ToLocal(&def))
                           return true;
                       spdlog::debug("Missing Def Module. Aborting JavaScript.");
                       return false;
                   },
                   [&] { installDeformerFunctions(isolate, mesh, module, def); },
                   {}});
}

} // namespace orrery
