#pragma once

#include <v8-local-handle.h>
#include <v8-persistent-handle.h>
#include <v8-template.h>

#include <cstddef>
#include <string>
#include <typeindex>
#include <unordered_set>

namespace orrery::binding {

class IsolateRecord;
struct ClassInfo;

// One native object owned by its script object: freed when the garbage collector frees the script
// object, when its class is unregistered or when the isolate goes, whichever comes first.
struct Instance {
    void* object = nullptr;
    ClassInfo* info = nullptr;
    v8::Global<v8::Object> handle;
};

// A class bound in one isolate: its name, its function template and the instances that scripts own.
// Wrapped objects keep a pointer to their Instance in internal field 0; the isolate's record tells
// whether that instance still lives, so objects that outlive their class unwrap to nothing.
struct ClassInfo {
    ClassInfo(std::type_index type, std::string name, std::size_t size, void (*deleter)(void*))
        : type(type), name(std::move(name)), size(size), deleter(deleter) {}

    // Makes the script object own the native one and reports its size to V8 as external memory.
    void adopt(IsolateRecord& record, v8::Local<v8::Object> object, void* native);
    // A new instance of the class that owns native; empty (and native freed) when V8 cannot make one.
    v8::Local<v8::Object> wrap(IsolateRecord& record, v8::Local<v8::Context> context, void* native);
    void destroy(IsolateRecord& record, Instance* instance);

    std::type_index type;
    std::string name;
    std::size_t size;
    void (*deleter)(void*);
    v8::Global<v8::FunctionTemplate> functionTemplate;
    std::unordered_set<Instance*> instances;
};

// The instance wrapped by the value: null when it is no object of an engine class or its class is gone.
Instance* findInstance(v8::Isolate* isolate, v8::Local<v8::Value> value);

} // namespace orrery::binding
