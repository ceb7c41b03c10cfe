#pragma once

#include "core/script/FunctionSlot.h"

#include <v8-forward.h>
#include <v8-persistent-handle.h>

#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace orrery {

enum class ScriptStop { None, TimeLimit, MemoryLimit };

// One run of a script on the calling thread. While it lasts it is the isolate's current run: functions
// that the run binds on script objects get their earlier binding back when it ends. Its script runs
// under the watchdog, which stops it when it takes longer than the time limit (as the isolate's heap
// guard does when the heap nears its limit). A stopped run logs one error line naming the limit and
// leaves the isolate usable for the next one. Runs nest, also across isolates.
class ScriptRun {
public:
    explicit ScriptRun(v8::Isolate* isolate);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Runs the script within the limits; empty when it threw or was stopped.
    v8::MaybeLocal<v8::Value> run(v8::Local<v8::Script> script, v8::Local<v8::Context> context);
    // Whether the run was stopped by a limit (its error line has then been logged).
    bool stopped() const { return stopped_; }

    // Keeps a function's earlier binding, to give it back when the run ends.
    void keepBinding(FunctionSlot* slot, v8::Local<v8::Function> function);
    // The heap guard: stops the run because the isolate's heap came near the limit.
    void stopForMemory(std::size_t limit);

    // For the watchdog.
    struct Deadline {
        v8::Isolate* isolate;
        std::thread::id thread;
        std::chrono::steady_clock::time_point at;
        std::chrono::milliseconds limit;
        ScriptStop stop = ScriptStop::None;
    };

private:
    struct Kept {
        FunctionSlot* slot;
        std::shared_ptr<const FunctionSlot::Callable> callable;
        v8::Global<v8::Function> function;
    };

    void reportStop() const;

    v8::Isolate* isolate_;
    ScriptRun* outer_;
    Deadline deadline_;
    std::size_t memoryLimit_ = 0;
    ScriptStop stop_ = ScriptStop::None;
    bool stopped_ = false;
    std::vector<Kept> kept_;
};

} // namespace orrery
