#include "core/script/api/JSCoreApi.h"

#include "core/script/api/JSMaterial.h"
#include "core/script/api/JSMatrix.h"
#include "core/script/api/JSMesh.h"
#include "core/script/api/JSPath.h"
#include "core/script/api/JSPoint.h"
#include "core/script/api/JSPointCloud.h"
#include "core/script/binding/ClassBinding.h"

#include <spdlog/spdlog.h>
#include <v8-array-buffer.h>
#include <v8-context.h>
#include <v8-isolate.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace orrery {
namespace {

v8::Local<v8::Value> cloudPoints(JSPointCloud& cloud) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Local<v8::Array> array = v8::Array::New(isolate, int(cloud.points.size()));
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    for (size_t i = 0; i < cloud.points.size(); ++i) {
        v8::Local<v8::Object> point =
            binding::wrapObject(isolate, std::make_unique<JSPoint>(cloud.points[i]));
        if (point.IsEmpty() || !array->Set(context, uint32_t(i), point).FromMaybe(false))
            throw std::runtime_error("failed to wrap C++ object");
    }
    return array;
}

// The new list is built in full before it replaces the old one, so a bad element changes nothing.
void setCloudPoints(JSPointCloud& cloud, v8::Local<v8::Value> value) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    if (!value->IsArray())
        throw binding::wrongKind(isolate, "Array", value);
    const v8::Local<v8::Array> array = value.As<v8::Array>();
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    std::vector<JSPoint> points;
    points.reserve(array->Length());
    for (uint32_t i = 0; i < array->Length(); ++i) {
        v8::Local<v8::Value> element;
        if (!array->Get(context, i).ToLocal(&element))
            throw std::runtime_error("failed to read array element");
        points.push_back(*binding::unwrapObject<JSPoint>(isolate, element));
    }
    cloud.points = std::move(points);
}

void registerClasses(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> module) {
    const auto add = [&](const char* name, v8::Local<v8::FunctionTemplate> functionTemplate) {
        module->Set(isolate, name, functionTemplate);
    };
    add("Point",
        binding::ClassBinding<JSPoint>(isolate, "Point").constructor<double, double>().functionTemplate());
    add("PointCloud", binding::ClassBinding<JSPointCloud>(isolate, "PointCloud")
                          .constructor<>()
                          .accessor<&cloudPoints, &setCloudPoints>("points")
                          .method<&JSPointCloud::append>("append")
                          .method<&JSPointCloud::appendNormal>("appendNormal")
                          .method<&JSPointCloud::appendPoint>("appendPoint")
                          .method<&JSPointCloud::appendRotation>("appendRotation")
                          .method<&JSPointCloud::appendSize>("appendSize")
                          .functionTemplate());
    add("Path", binding::ClassBinding<JSPath>(isolate, "Path")
                    .constructor<>()
                    .method<&JSPath::moveTo>("moveTo")
                    .method<&JSPath::lineTo>("lineTo")
                    .method<&JSPath::cubicTo>("cubicTo")
                    .method<&JSPath::close>("close")
                    .accessor<&JSPath::isClosed>("isClosed")
                    .method<&JSPath::clear>("clear")
                    .method<&JSPath::addRect>("addRect")
                    .method<&JSPath::addEllipse>("addEllipse")
                    .method<&JSPath::pointCount>("pointCount")
                    .method<&JSPath::empty>("empty")
                    .functionTemplate());
    add("Material", binding::ClassBinding<JSMaterial>(isolate, "Material")
                        .constructor<>()
                        .property<&JSMaterial::strokeColor>("strokeColor")
                        .property<&JSMaterial::fillColor>("fillColor")
                        .property<&JSMaterial::fill>("fill")
                        .property<&JSMaterial::stroke>("stroke")
                        .property<&JSMaterial::strokeWidth>("strokeWidth")
                        .property<&JSMaterial::trim>("trim")
                        .property<&JSMaterial::trimReversed>("trimReversed")
                        .property<&JSMaterial::trimTravel>("trimTravel")
                        .property<&JSMaterial::trimStart>("trimStart")
                        .property<&JSMaterial::trimEnd>("trimEnd")
                        .functionTemplate());
    add("Mesh", binding::ClassBinding<JSMesh>(isolate, "Mesh")
                    .constructor<>()
                    .method<&JSMesh::addPath>("addPath")
                    .method<&JSMesh::count>("count")
                    .method<&JSMesh::empty>("empty")
                    .method<&JSMesh::clear>("clear")
                    .method<&JSMesh::addChildMesh>("addChildMesh")
                    .method<&JSMesh::clearChildMeshes>("clearChildMeshes")
                    .method<&JSMesh::childMeshCount>("childMeshCount")
                    .functionTemplate());
    add("Matrix", binding::ClassBinding<JSMatrix>(isolate, "Matrix").constructor<>().functionTemplate());
}

template <typename T> v8::Local<v8::Object> wrapCopy(v8::Isolate* isolate, const T* record) {
    return record ? binding::wrapObject(isolate, std::make_unique<T>(*record)) : v8::Local<v8::Object>();
}

} // namespace

JSCoreApi::JSCoreApi(v8::Isolate* isolate) : isolate_(isolate) {
    v8::HandleScope scope(isolate);
    const v8::Local<v8::ObjectTemplate> module = v8::ObjectTemplate::New(isolate);
    try {
        registerClasses(isolate, module);
        registered_ = true;
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
    }
    module_.Reset(isolate, module);
}

JSCoreApi::~JSCoreApi() {
    if (!registered_)
        return;
    binding::unregisterClass<JSPointCloud>(isolate_);
    binding::unregisterClass<JSPoint>(isolate_);
    binding::unregisterClass<JSPath>(isolate_);
    binding::unregisterClass<JSMesh>(isolate_);
    binding::unregisterClass<JSMaterial>(isolate_);
    binding::unregisterClass<JSMatrix>(isolate_);
}

void JSCoreApi::instantiateOrreryModule(v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Object> module;
    if (module_.Get(isolate_)->NewInstance(context).ToLocal(&module))
        static_cast<void>(context->Global()
                              ->Set(context, v8::String::NewFromUtf8Literal(isolate_, "orrery"), module)
                              .FromMaybe(false));
}

v8::Local<v8::Object> JSCoreApi::createPathObj(JSPath* path) {
    return wrapCopy(isolate_, path);
}

v8::Local<v8::Object> JSCoreApi::createMeshObj(JSMesh* mesh) {
    return wrapCopy(isolate_, mesh);
}

v8::Local<v8::Object> JSCoreApi::createMaterialObj(JSMaterial* material) {
    return wrapCopy(isolate_, material);
}

v8::Local<v8::Object> JSCoreApi::createMatrixObj(JSMatrix* matrix) {
    return wrapCopy(isolate_, matrix);
}

} // namespace orrery
