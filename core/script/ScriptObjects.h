#pragma once

#include "core/script/FunctionSlot.h"

#include <v8-forward.h>

#include <string>

namespace orrery {

// Sets the named property of a script object in the isolate's current context; a set that V8 refuses
// (a throwing setter of the script's) is ignored.
template <typename T>
void setObjectValue(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                    const T& value);
template <>
void setObjectValue<int>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                         const int& value);
template <>
void setObjectValue<double>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                            const double& value);
template <>
void setObjectValue<std::string>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                                 const std::string& value);

// Sets the named property of the object to a script function that calls the callable. The function is
// made once per object and name and bound anew by each call; inside a run the earlier binding comes back
// when the run ends, so a function that a script keeps throws a string when called after its run instead
// of reaching what that run has freed. Errors that the callable throws reach the script as strings.
void setObjectFunction(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                       FunctionSlot::Callable callable);

// The named property as a number: 0 when it is absent or no number.
double getNumberOption(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name);

// A string value of the text.
v8::Local<v8::String> scriptString(v8::Isolate* isolate, const std::string& text);
// A property name, internalised once per isolate and name: for the fixed names that runs set again and
// again.
v8::Local<v8::String> scriptKey(v8::Isolate* isolate, const std::string& name);

} // namespace orrery
