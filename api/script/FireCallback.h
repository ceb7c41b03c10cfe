#pragma once

#include <v8-forward.h>
#include <v8-persistent-handle.h>

#include <string>
#include <vector>

namespace orrery {

// Calls the function that the script object holds under the name, with the object as receiver and the
// arguments (none when null), on the calling thread, in the object's own context. A name that holds no
// function logs a debug line; an exception the function throws is reported like any script error. The
// result is dropped.
void fireCallback(const std::string& name, v8::Isolate* isolate, const v8::PersistentBase<v8::Object>& object,
                  std::vector<v8::Local<v8::Value>>* arguments = nullptr);

} // namespace orrery
