#include "core/script/MeshConversion.h"

#include "core/script/JSError.h"
#include "core/script/api/JSMesh.h"
#include "core/script/binding/ClassInfo.h"
#include "core/util/ColorParse.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-json.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <typeindex>

namespace orrery {
namespace {

template <typename T> const T* wrappedRecord(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    const binding::Instance* instance = binding::findInstance(isolate, object);
    return instance && instance->info->type == std::type_index(typeid(T))
               ? static_cast<const T*>(instance->object)
               : nullptr;
}

} // namespace

void applyMaterial(PolyMesh& mesh, const JSMaterial& material) {
    if (material.fill)
        mesh.fill = VectorFill(parseColorOrBlack(material.fillColor));
    else
        mesh.fill.reset();
    if (!material.stroke) {
        mesh.stroke.reset();
        return;
    }
    Stroke stroke;
    stroke.fill.color = parseColorOrBlack(material.strokeColor);
    stroke.width = material.strokeWidth;
    if (material.trim) {
        stroke.trimEnabled = true;
        stroke.trim.start = material.trimStart;
        stroke.trim.end = material.trimEnd;
        stroke.trim.travel = material.trimTravel;
        stroke.trim.reversed = material.trimReversed;
    }
    mesh.stroke = std::move(stroke);
}

std::optional<PolyMesh> meshFromV8(v8::Isolate* isolate, v8::Local<v8::Object>& object) {
    const std::string name = toUtf8(isolate, object->GetConstructorName());
    if (name == "Path") {
        if (const JSPath* path = wrappedRecord<JSPath>(isolate, object))
            return path->path.pointCount() > 0 ? PolyMesh(path->path) : PolyMesh();
    } else if (name == "Mesh") {
        if (const JSMesh* mesh = wrappedRecord<JSMesh>(isolate, object)) {
            PolyMesh root;
            for (const JSMesh::Entry& entry : mesh->paths) {
                PolyMesh styled(entry.path.path);
                applyMaterial(styled, entry.material);
                if (mesh->paths.size() == 1)
                    return styled;
                root.addSubmesh(std::move(styled));
            }
            return root;
        }
    }
    spdlog::error("Object was not a Mesh.");
    return std::nullopt;
}

std::unique_ptr<JSMesh> v8MeshFromPolyMesh(const PolyMesh& mesh) {
    auto record = std::make_unique<JSMesh>();
    JSMaterial material;
    material.fill = mesh.fill.has_value();
    if (mesh.fill)
        material.fillColor = colorToString(mesh.fill->color);
    if (mesh.stroke) {
        material.strokeColor = colorToString(mesh.stroke->fill.color);
        material.strokeWidth = mesh.stroke->width;
        material.trim = mesh.stroke->trimEnabled;
        material.trimTravel = mesh.stroke->trim.travel;
        material.trimStart = mesh.stroke->trim.start;
        material.trimEnd = mesh.stroke->trim.end;
        material.trimReversed = mesh.stroke->trim.reversed;
        material.stroke = true;
    }
    record->addPath(JSPath(*mesh.geometry()), material);
    for (const PolyMesh& child : mesh.submeshes)
        record->childMeshes.push_back(std::move(*v8MeshFromPolyMesh(child)));
    return record;
}

std::string v8ToJsonString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty())
        return {};
    v8::HandleScope scope(isolate);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::String> text;
    if (!v8::JSON::Stringify(isolate->GetCurrentContext(), value).ToLocal(&text))
        return {};
    return toUtf8(isolate, text);
}

} // namespace orrery
