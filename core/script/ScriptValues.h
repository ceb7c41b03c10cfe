#pragma once

#include "core/values/Color.h"
#include "core/values/Num.h"

#include <v8-forward.h>

#include <cstddef>
#include <string>

namespace orrery {

// Publishes a composite value as a plain object under a global name of the context: a colour as
// "a", "b", "g", "r" (integers 0 to 255, in that key order), points as "x", "y" (and "z").
template <typename T>
void setGlobalVariable(const T& value, const std::string& name, v8::Isolate* isolate,
                       v8::Local<v8::Context> context);
template <>
void setGlobalVariable<Color>(const Color& value, const std::string& name, v8::Isolate* isolate,
                              v8::Local<v8::Context> context);
template <>
void setGlobalVariable<num2<double>>(const num2<double>& value, const std::string& name, v8::Isolate* isolate,
                                     v8::Local<v8::Context> context);
template <>
void setGlobalVariable<num3<double>>(const num3<double>& value, const std::string& name, v8::Isolate* isolate,
                                     v8::Local<v8::Context> context);
template <>
void setGlobalVariable<num2<int>>(const num2<int>& value, const std::string& name, v8::Isolate* isolate,
                                  v8::Local<v8::Context> context);

// object[group][key] = value rounded to single precision; the group object is made when the property
// is undefined.
void setNestedNumber(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& group,
                     const std::string& key, double value);
// object[group][key] = value, an integer.
void setNestedInteger(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& group,
                      const std::string& key, int value);

// The value that the script engine's JSON parser reads from the text in the current context; when the
// text is no JSON, the syntax error object itself, without throwing into the running script. Empty for
// an empty text.
v8::Local<v8::Value> jsonStringToV8(v8::Isolate* isolate, const char* text, std::size_t length);

} // namespace orrery
