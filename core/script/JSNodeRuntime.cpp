#include "core/script/JSNodeRuntime.h"

#include "core/graph/InputManager.h"
#include "core/graph/PersistentData.h"
#include "core/script/ScriptIsolate.h"
#include "core/script/ScriptLimits.h"
#include "core/script/ScriptObjects.h"
#include "core/script/V8Console.h"
#include "core/script/api/JSCoreApi.h"

#include <v8-array-buffer.h>
#include <v8-context.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-statistics.h>
#include <v8-template.h>

namespace orrery {

JSNodeRuntime::JSNodeRuntime() = default;

JSNodeRuntime::~JSNodeRuntime() {
    if (isolate_)
        disposeIsolate();
}

void JSNodeRuntime::init(const std::vector<std::string>& modules) {
    if (isolate_)
        return;
    makeIsolate();
    modules_ = modules;
    resetContext(false);
}

void JSNodeRuntime::makeIsolate() {
    allocator_.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    parameters_ = v8::Isolate::CreateParams();
    parameters_.array_buffer_allocator = allocator_.get();
    isolate_ = newScriptIsolate(parameters_, scriptLimits().nodeHeapBytes);
    console_ = std::make_unique<V8Console>(isolate_);
}

// The module and the context belong to the isolate and go before it; disposing also empties the stored
// values that refer into it.
void JSNodeRuntime::disposeIsolate() {
    module_.reset();
    context_.Reset();
    console_.reset();
    disposeScriptIsolate(isolate_);
    isolate_ = nullptr;
    allocator_.reset();
}

void JSNodeRuntime::resetContext(bool recreateIsolate) {
    context_.Reset();
    if (recreateIsolate && isolate_) {
        disposeIsolate();
        makeIsolate();
    }
    v8::Isolate::Scope isolateScope(isolate_);
    v8::HandleScope scope(isolate_);
    const v8::Local<v8::Context> context = newScriptContext(isolate_);
    context_.Reset(isolate_, context);
    v8::Context::Scope contextScope(context);
    module_.reset();
    module_ = std::make_unique<JSCoreApi>(isolate_);
    module_->instantiateOrreryModule(context);
    const auto setEmptyObject = [&](const std::string& name) {
        v8::Local<v8::Object> object;
        if (v8::ObjectTemplate::New(isolate_)->NewInstance(context).ToLocal(&object))
            static_cast<void>(
                context->Global()->Set(context, scriptKey(isolate_, name), object).FromMaybe(false));
    };
    setEmptyObject("ctx");
    for (const std::string& name : modules_)
        setEmptyObject(name);
}

v8::Local<v8::Context> JSNodeRuntime::context() const {
    return context_.Get(isolate_);
}

bool JSNodeRuntime::heapNearLimit() const {
    v8::HeapStatistics statistics;
    isolate_->GetHeapStatistics(&statistics);
    return statistics.total_heap_size() > size_t(double(statistics.heap_size_limit()) * 0.8) ||
           nearHeapLimit(isolate_);
}

void JSNodeRuntime::evaluate(InputManager& manager, const Runner& runner) {
    if (!isolate_)
        return;
    PersistentData* record = manager.persistentData;
    if (!record->sharedData)
        record->sharedData = std::make_shared<JSLayerContextData>();
    const std::shared_ptr<JSLayerContextData> storedValues =
        std::static_pointer_cast<JSLayerContextData>(record->sharedData);
    if (heapNearLimit())
        resetContext(true);
    {
        v8::Isolate::Scope isolateScope(isolate_);
        v8::HandleScope scope(isolate_);
        const v8::Local<v8::Context> context = context_.Get(isolate_);
        v8::Context::Scope contextScope(context);
        runner(isolate_, context, storedValues->table(isolate_), *module_);
    }
    manager.persistentData = record;
}

} // namespace orrery
