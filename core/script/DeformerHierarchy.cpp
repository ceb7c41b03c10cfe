#include "core/script/DeformerHierarchy.h"

#include "core/geometry/PolyMesh.h"
#include "core/script/MeshConversion.h"
#include "core/script/MeshTree.h"
#include "core/script/ScriptObjects.h"
#include "core/script/api/JSCoreApi.h"
#include "core/script/api/JSMaterial.h"
#include "core/script/api/JSMesh.h"
#include "core/script/binding/Convert.h"
#include "core/script/binding/ScriptErrors.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <v8-container.h>
#include <v8-context.h>
#include <v8-function-callback.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <optional>

namespace orrery {
namespace {

using CallbackInfo = v8::FunctionCallbackInfo<v8::Value>;

// The arguments are there and the leading ones are 32-bit integers (a number with a fraction is not).
bool integers(const CallbackInfo& info, int required, int integerCount) {
    if (info.Length() < required)
        return false;
    for (int i = 0; i < integerCount; ++i) {
        if (!info[i]->IsInt32())
            return false;
    }
    return true;
}

int integer(const CallbackInfo& info, int i) {
    return info[i].As<v8::Int32>()->Value();
}

// The named number of the object, or the fallback when it is absent or no number.
double numberOr(v8::Isolate* isolate, v8::Local<v8::Object> object, const char* name, double fallback) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Value> value;
    if (!object->Get(context, scriptKey(isolate, name)).ToLocal(&value) || !value->IsNumber())
        return fallback;
    return value.As<v8::Number>()->Value();
}

v8::Local<v8::Object> scriptMesh(JSCoreApi& module, const PolyMesh& mesh) {
    return module.createMeshObj(v8MeshFromPolyMesh(mesh).get());
}

// Takes m into the mesh: its geometry, its submeshes after the mesh's own and, with style, its stroke
// and fill.
void replace(PolyMesh& mesh, const PolyMesh& m, bool style) {
    mesh.setGeometry(*m.geometry());
    for (const PolyMesh& submesh : m.submeshes)
        mesh.addSubmesh(submesh);
    if (style) {
        mesh.stroke = m.stroke;
        mesh.fill = m.fill;
    }
}

std::optional<PolyMesh> meshOf(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (!value->IsObject())
        return std::nullopt;
    v8::Local<v8::Object> object = value.As<v8::Object>();
    return meshFromV8(isolate, object);
}

constexpr const char* kNoMeshToReplace =
    "No mesh was found to replace at this location, level: {}, index: {}";
constexpr const char* kNoMeshToTransform =
    "No mesh was found to transform at this location, level: {}, index: {}";
constexpr const char* kNoMaterialToReplace =
    "No material was found to replace at this location, level: {}, index: {}";

void warnNoMesh(const char* text, int level, int index) {
    spdlog::warn(fmt::runtime(text), level, index);
}

void setTransform(v8::Isolate* isolate, PolyMesh& root, const CallbackInfo& info) {
    if (!integers(info, 3, 2) || !info[2]->IsObject())
        return binding::throwString(
            isolate, "Expected two integers (depth, index) and an object (position) as arguments. "
                     "Rotation and scale are optional arguements.");
    const v8::Local<v8::Object> position = info[2].As<v8::Object>();
    const float x = float(numberOr(isolate, position, "x", 0.0));
    const float y = float(numberOr(isolate, position, "y", 0.0));
    const float rotation =
        info.Length() >= 4 ? float(info[3]->NumberValue(isolate->GetCurrentContext()).FromMaybe(0.0)) : 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (info.Length() >= 5 && info[4]->IsObject()) {
        scaleX = float(numberOr(isolate, info[4].As<v8::Object>(), "x", 1.0));
        scaleY = float(numberOr(isolate, info[4].As<v8::Object>(), "y", 1.0));
    }
    PolyMesh* mesh = meshAt(root, integer(info, 0), integer(info, 1));
    if (!mesh)
        return warnNoMesh(kNoMeshToTransform, integer(info, 0), integer(info, 1));
    SkMatrix change = SkMatrix::Translate(x, y);
    change.preRotate(rotation);
    change.preScale(scaleX, scaleY);
    mesh->setTransform(SkMatrix::Concat(mesh->transform(), change));
}

void centrePivot(v8::Isolate* isolate, PolyMesh& root, const CallbackInfo& info) {
    if (!integers(info, 2, 2))
        return binding::throwString(isolate, "Expected two integer arguments (for depth and index).");
    PolyMesh* mesh = meshAt(root, integer(info, 0), integer(info, 1));
    if (!mesh)
        return warnNoMesh(kNoMeshToTransform, integer(info, 0), integer(info, 1));
    const Rect box = mesh->fullBoundingBox();
    const num2<double> half{box.position.x + box.size.x / 2 - box.position.x,
                            box.position.y + box.size.y / 2 - box.position.y};
    const SkMatrix toPivot = SkMatrix::Translate(float(half.x), float(half.y));
    SkMatrix back;
    if (!toPivot.invert(&back))
        back.reset();
    Path moved = *mesh->geometry();
    moved.transform(back);
    mesh->setGeometry(moved);
    mesh->setTransform(SkMatrix::Concat(mesh->transform(), toPivot));
}

void setMaterial(v8::Isolate* isolate, PolyMesh& root, const CallbackInfo& info) {
    if (!integers(info, 3, 2) || !info[2]->IsObject())
        return binding::throwString(
            isolate, "Expected two integers and an object as arguments (depth, index and material object).");
    const JSMaterial material = *binding::unwrapObject<JSMaterial>(isolate, info[2]);
    PolyMesh* mesh = meshAt(root, integer(info, 0), integer(info, 1));
    if (!mesh)
        return warnNoMesh(kNoMaterialToReplace, integer(info, 0), integer(info, 1));
    applyMaterial(*mesh, material);
}

} // namespace

void installHierarchyFunctions(v8::Isolate* isolate, PolyMesh& mesh, JSCoreApi& module,
                               v8::Local<v8::Object> def, int meshDepth) {
    PolyMesh* root = &mesh;
    JSCoreApi* scriptModule = &module;
    setObjectFunction(isolate, def, "meshCountAtDepth", [isolate, root](const CallbackInfo& info) {
        if (info.Length() != 1 || !info[0]->IsNumber())
            return binding::throwString(isolate, "Expected a 'depth' integer argument");
        const int depth = info[0]->Int32Value(isolate->GetCurrentContext()).FromMaybe(0);
        info.GetReturnValue().Set(int(root->countAtDepth(depth)));
    });
    setObjectFunction(isolate, def, "highestDepthWithPath", [root, meshDepth](const CallbackInfo& info) {
        for (int depth = 0; depth <= meshDepth; ++depth) {
            bool hasPath = false;
            visitAtDepth(*root, depth,
                         [&](PolyMesh& mesh) { hasPath = hasPath || !mesh.geometry()->empty(); });
            if (hasPath)
                return info.GetReturnValue().Set(depth);
        }
        info.GetReturnValue().Set(-1);
    });
    setObjectFunction(
        isolate, def, "getMeshesAtDepth", [isolate, root, scriptModule](const CallbackInfo& info) {
            if (!integers(info, 1, 1))
                return binding::throwString(isolate, "Expected an integer as the first argument");
            const v8::Local<v8::Context> context = isolate->GetCurrentContext();
            const v8::Local<v8::Array> meshes = v8::Array::New(isolate);
            uint32_t count = 0;
            visitAtDepth(*root, integer(info, 0), [&](PolyMesh& mesh) {
                static_cast<void>(
                    meshes->Set(context, count++, scriptMesh(*scriptModule, mesh)).FromMaybe(false));
            });
            info.GetReturnValue().Set(meshes);
        });
    setObjectFunction(isolate, def, "setMeshesAtDepth", [isolate, root](const CallbackInfo& info) {
        if (!integers(info, 2, 1) || !info[1]->IsArray())
            return binding::throwString(isolate,
                                        "Expected an integer for depth and an array of meshes as arguments");
        const int level = integer(info, 0);
        const v8::Local<v8::Array> meshes = info[1].As<v8::Array>();
        const v8::Local<v8::Context> context = isolate->GetCurrentContext();
        uint32_t k = 0;
        visitAtDepth(*root, level, [&](PolyMesh& mesh) {
            v8::Local<v8::Value> element;
            if (k < meshes->Length() && meshes->Get(context, k).ToLocal(&element)) {
                if (const std::optional<PolyMesh> m = meshOf(isolate, element))
                    replace(mesh, *m, level != 0);
            }
            ++k;
        });
    });
    setObjectFunction(
        isolate, def, "getMeshAtDepthAtIndex", [isolate, root, scriptModule](const CallbackInfo& info) {
            if (!integers(info, 2, 2))
                return binding::throwString(isolate, "Expected two integer arguments for depth and index");
            if (const PolyMesh* mesh = meshAt(*root, integer(info, 0), integer(info, 1)))
                info.GetReturnValue().Set(scriptMesh(*scriptModule, *mesh));
        });
    setObjectFunction(isolate, def, "setMeshAtDepthAtIndex", [isolate, root](const CallbackInfo& info) {
        if (!integers(info, 3, 2) || !info[2]->IsObject())
            return binding::throwString(isolate, "Expected two integers and an object as arguments");
        PolyMesh* mesh = meshAt(*root, integer(info, 0), integer(info, 1));
        if (!mesh)
            return warnNoMesh(kNoMeshToReplace, integer(info, 0), integer(info, 1));
        if (const std::optional<PolyMesh> m = meshOf(isolate, info[2]))
            replace(*mesh, *m, true);
        else
            spdlog::debug("Failed to set Mesh.");
    });
    setObjectFunction(isolate, def, "setTransformAtDepthAtIndex",
                      [isolate, root](const CallbackInfo& info) { setTransform(isolate, *root, info); });
    setObjectFunction(
        isolate, def, "clearTransformAtDepthAtIndex", [isolate, root](const CallbackInfo& info) {
            if (!integers(info, 2, 2))
                return binding::throwString(isolate, "Expected two integer arguments (for level and index).");
            PolyMesh* mesh = meshAt(*root, integer(info, 0), integer(info, 1));
            if (!mesh)
                return warnNoMesh(kNoMeshToTransform, integer(info, 0), integer(info, 1));
            mesh->setTransform(SkMatrix::I());
        });
    setObjectFunction(isolate, def, "centrePivotAtDepthAtIndex",
                      [isolate, root](const CallbackInfo& info) { centrePivot(isolate, *root, info); });
    setObjectFunction(isolate, def, "setMaterialAtDepthAtIndex",
                      [isolate, root](const CallbackInfo& info) { setMaterial(isolate, *root, info); });
}

} // namespace orrery
