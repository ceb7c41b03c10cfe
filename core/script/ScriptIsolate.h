#pragma once

#include <v8-forward.h>
#include <v8-isolate.h>

#include <cstddef>

namespace orrery {

// Makes an isolate the way every isolate of the engine is made: with its record and a heap guard that,
// when the heap nears its limit, stops the running script, grants headroom so that the stop can unwind,
// and marks the isolate for rebuilding. A heapLimit of 0 keeps V8's own limit.
v8::Isolate* newScriptIsolate(v8::Isolate::CreateParams& params, std::size_t heapLimit);

// Releases everything the engine holds in the isolate (script-owned objects, stored handles, function
// bindings), leaves it while it is entered and disposes it.
void disposeScriptIsolate(v8::Isolate* isolate);

// A new context of the isolate (no extensions, no global template) whose console writes to the log
// through the isolate's console. The caller has entered the isolate and opened a handle scope.
v8::Local<v8::Context> newScriptContext(v8::Isolate* isolate);

// Whether the heap of the isolate came near its limit since the isolate was made.
bool nearHeapLimit(v8::Isolate* isolate);

} // namespace orrery
