#pragma once

#include <v8-forward.h>

#include <string>

namespace orrery {

// Compiles the text (up to its first NUL character) in the context, without a script origin. A failure
// logs at warn level "Script compilation failed: {}" with the exception's text, or "Could not compile
// script (check for syntax errors)." when V8 gives none, and returns an empty handle.
v8::MaybeLocal<v8::Script> compileScript(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                         const std::string& source, v8::TryCatch& tryCatch);

// The global of that name of the context as an object; empty when it is missing or no object.
v8::MaybeLocal<v8::Object> globalObject(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                        const char* name);

} // namespace orrery
