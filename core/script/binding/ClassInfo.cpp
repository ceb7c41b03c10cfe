#include "core/script/binding/ClassInfo.h"

#include "core/script/binding/IsolateRecord.h"

#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-object.h>

#include <cstdint>

namespace orrery::binding {
namespace {

void onCollected(const v8::WeakCallbackInfo<Instance>& data) {
    Instance* instance = data.GetParameter();
    IsolateRecord* record = IsolateRecord::get(data.GetIsolate());
    if (record && record->isLive(instance))
        instance->info->destroy(*record, instance);
}

} // namespace

void ClassInfo::adopt(IsolateRecord& record, v8::Local<v8::Object> object, void* native) {
    auto* instance = new Instance{native, this, v8::Global<v8::Object>(record.isolate(), object)};
    object->SetAlignedPointerInInternalField(0, instance);
    instance->handle.SetWeak(instance, onCollected, v8::WeakCallbackType::kParameter);
    instances.insert(instance);
    record.addInstance(instance);
    record.isolate()->AdjustAmountOfExternalAllocatedMemory(int64_t(size));
}

v8::Local<v8::Object> ClassInfo::wrap(IsolateRecord& record, v8::Local<v8::Context> context, void* native) {
    v8::Local<v8::Object> object;
    if (!functionTemplate.Get(record.isolate())->InstanceTemplate()->NewInstance(context).ToLocal(&object)) {
        deleter(native);
        return {};
    }
    adopt(record, object, native);
    return object;
}

void ClassInfo::destroy(IsolateRecord& record, Instance* instance) {
    instance->handle.Reset();
    instances.erase(instance);
    record.removeInstance(instance);
    deleter(instance->object);
    record.isolate()->AdjustAmountOfExternalAllocatedMemory(-int64_t(size));
    delete instance;
}

Instance* findInstance(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty() || !value->IsObject())
        return nullptr;
    IsolateRecord* record = IsolateRecord::get(isolate);
    // Only objects of the engine's classes are read: other objects may keep anything in their fields.
    if (!record || !record->wrappedRoot().Get(isolate)->HasInstance(value))
        return nullptr;
    const v8::Local<v8::Object> object = value.As<v8::Object>();
    auto* instance = static_cast<Instance*>(object->GetAlignedPointerFromInternalField(0));
    return record->isLive(instance) ? instance : nullptr;
}

} // namespace orrery::binding
