#pragma once

#include <v8-forward.h>

#include <exception>
#include <string>

namespace orrery::binding {

// Throws the text into the running script as a plain string value, not an error object.
void throwString(v8::Isolate* isolate, const std::string& text);

// The script's typeof of the value, "<empty>" when there is none.
std::string typeOf(v8::Isolate* isolate, v8::Local<v8::Value> value);

// Runs the body of a callback that V8 calls: a C++ exception must never cross V8's frames, so every
// error is thrown into the script as its message text instead.
template <typename Body> void guarded(v8::Isolate* isolate, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& error) {
        throwString(isolate, error.what());
    } catch (...) {
        throwString(isolate, "unknown C++ exception");
    }
}

} // namespace orrery::binding
