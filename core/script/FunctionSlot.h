#pragma once

#include <v8-forward.h>

#include <functional>
#include <memory>
#include <string>

namespace orrery {

// What one script function installed by the engine calls: the callable that the current run bound to
// it. A function is made once per object and name and bound anew by every run, which hands the earlier
// binding back when it ends, so a function kept by a script never reaches the state of a finished run.
struct FunctionSlot {
    using Callable = std::function<void(const v8::FunctionCallbackInfo<v8::Value>&)>;

    std::string name;
    // Shared so that a call keeps its callable alive while a nested run binds another.
    std::shared_ptr<const Callable> callable;
};

} // namespace orrery
