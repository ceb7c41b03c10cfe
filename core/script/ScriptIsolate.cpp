#include "core/script/ScriptIsolate.h"

#include "core/script/ScriptRun.h"
#include "core/script/V8Console.h"
#include "core/script/binding/IsolateRecord.h"

#include <v8-context.h>
#include <v8-local-handle.h>
#include <v8-statistics.h>

#include <algorithm>

namespace orrery {
namespace {

size_t onNearHeapLimit(void* data, size_t current, size_t initial) {
    auto* record = static_cast<binding::IsolateRecord*>(data);
    record->nearHeapLimit = true;
    if (record->currentRun)
        record->currentRun->stopForMemory(record->heapLimit);
    // Enough room for the stopped script to unwind; V8 ends the process when it gets none.
    return current + std::max(initial / 2, size_t(16) << 20);
}

} // namespace

v8::Isolate* newScriptIsolate(v8::Isolate::CreateParams& params, std::size_t heapLimit) {
    if (heapLimit > 0)
        params.constraints.ConfigureDefaultsFromHeapSize(0, heapLimit);
    v8::Isolate* isolate = v8::Isolate::New(params);
    v8::Isolate::Scope scope(isolate);
    binding::IsolateRecord& record = binding::IsolateRecord::attach(isolate);
    v8::HeapStatistics statistics;
    isolate->GetHeapStatistics(&statistics);
    record.heapLimit = heapLimit > 0 ? heapLimit : statistics.heap_size_limit();
    isolate->AddNearHeapLimitCallback(onNearHeapLimit, &record);
    isolate->AutomaticallyRestoreInitialHeapLimit();
    return isolate;
}

void disposeScriptIsolate(v8::Isolate* isolate) {
    isolate->RemoveNearHeapLimitCallback(onNearHeapLimit, 0);
    {
        v8::Isolate::Scope scope(isolate);
        binding::IsolateRecord::detach(isolate);
    }
    while (isolate->IsInUse())
        isolate->Exit();
    isolate->Dispose();
}

v8::Local<v8::Context> newScriptContext(v8::Isolate* isolate) {
    v8::Local<v8::Context> context = v8::Context::New(isolate);
    binding::IsolateRecord* record = binding::IsolateRecord::get(isolate);
    if (record && record->console)
        record->console->install(context);
    return context;
}

bool nearHeapLimit(v8::Isolate* isolate) {
    const binding::IsolateRecord* record = binding::IsolateRecord::get(isolate);
    return record && record->nearHeapLimit;
}

} // namespace orrery
