#pragma once

#include <v8-forward.h>
#include <v8-persistent-handle.h>

namespace orrery {

struct JSMaterial;
struct JSMatrix;
struct JSMesh;
struct JSPath;

// The engine's script module of one isolate: binds the script classes "Point", "PointCloud", "Path",
// "Material", "Mesh" and "Matrix" and installs the module object as the global "orrery" of contexts.
// At most one exists per isolate at a time; it is destroyed before its isolate, which frees every object
// of its classes that scripts still own. Construct it with the isolate entered and a handle scope open.
class JSCoreApi {
public:
    explicit JSCoreApi(v8::Isolate* isolate);
    ~JSCoreApi();
    JSCoreApi(const JSCoreApi&) = delete;
    JSCoreApi& operator=(const JSCoreApi&) = delete;

    // Stores a new module object as the global "orrery" of the context, which the caller has entered.
    void instantiateOrreryModule(v8::Local<v8::Context> context);

    // New script objects holding copies of the records; the caller keeps its record.
    v8::Local<v8::Object> createPathObj(JSPath* path);
    v8::Local<v8::Object> createMeshObj(JSMesh* mesh);
    v8::Local<v8::Object> createMaterialObj(JSMaterial* material);
    v8::Local<v8::Object> createMatrixObj(JSMatrix* matrix);

private:
    v8::Isolate* isolate_;
    v8::Global<v8::ObjectTemplate> module_;
    bool registered_ = false;
};

} // namespace orrery
