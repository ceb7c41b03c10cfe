#pragma once

#include "core/script/JSLayerContextData.h"

#include <v8-forward.h>
#include <v8-isolate.h>
#include <v8-persistent-handle.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class InputManager;

namespace orrery {

class JSCoreApi;
class V8Console;

// The script runtime that a scripted node owns: an isolate of its own (heap bounded by the engine's node
// limit) with its allocator and console, the script module and one context that persists between
// evaluations, holding "orrery", "ctx" and one empty object per module name.
class JSNodeRuntime {
public:
    using Runner =
        std::function<void(v8::Isolate*, v8::Local<v8::Context>, JSLayerContextData::Table&, JSCoreApi&)>;

    JSNodeRuntime();
    ~JSNodeRuntime();
    JSNodeRuntime(const JSNodeRuntime&) = delete;
    JSNodeRuntime& operator=(const JSNodeRuntime&) = delete;

    // Makes the isolate and the first context; does nothing once there is an isolate.
    void init(const std::vector<std::string>& modules);
    // A fresh context, with recreateIsolate in a new isolate as well. Needs init first.
    void resetContext(bool recreateIsolate);

    // One evaluation: takes the stored values of the pull's evaluation record (made on first use),
    // rebuilds the isolate when its heap is past 80 % of its limit or came near it, then calls the
    // runner inside the isolate and a handle scope, and gives the manager its record back.
    void evaluate(InputManager& manager, const Runner& runner);

    v8::Isolate* isolate() const { return isolate_; }
    JSCoreApi* coreModule() const { return module_.get(); }
    // A handle of the persistent context; the caller has a handle scope open.
    v8::Local<v8::Context> context() const;

private:
    void makeIsolate();
    void disposeIsolate();
    bool heapNearLimit() const;

    v8::Global<v8::Context> context_;
    std::unique_ptr<JSCoreApi> module_;
    v8::Isolate::CreateParams parameters_;
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_;
    v8::Isolate* isolate_ = nullptr;
    std::unique_ptr<V8Console> console_;
    std::vector<std::string> modules_;
};

} // namespace orrery
