#pragma once

#include <v8-forward.h>

namespace orrery {

// The console of one isolate: routes the log, info, warn, error and debug calls of its scripts to the
// process log as "JavaScript: {}" at the level of the method. It is installed on the built-in console
// object of every context made through newScriptContext; the console's other methods stay the silent
// built-ins. The owner deletes it before the isolate is disposed.
class V8Console {
public:
    explicit V8Console(v8::Isolate* isolate);
    ~V8Console();
    V8Console(const V8Console&) = delete;
    V8Console& operator=(const V8Console&) = delete;

    void install(v8::Local<v8::Context> context);

    void Debug(const v8::FunctionCallbackInfo<v8::Value>& arguments);
    void Error(const v8::FunctionCallbackInfo<v8::Value>& arguments);
    void Info(const v8::FunctionCallbackInfo<v8::Value>& arguments);
    void Log(const v8::FunctionCallbackInfo<v8::Value>& arguments);
    void Warn(const v8::FunctionCallbackInfo<v8::Value>& arguments);

private:
    v8::Isolate* isolate_;
};

} // namespace orrery
