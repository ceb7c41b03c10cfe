#pragma once

#include "core/script/ScriptIsolate.h"
#include "core/script/V8Console.h"
#include "tests/core/script/SharedScriptEngine.h"
#include "tests/support/LogCapture.h"

#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-persistent-handle.h>
#include <v8-primitive.h>
#include <v8-script.h>

#include <memory>
#include <optional>
#include <string>

namespace orrery::test {

// A test with an isolate of its own (with console and records as the engine makes them), entered, a
// handle scope and one context, entered.
class ScriptTest : public LogCaptureTest {
protected:
    ScriptTest();
    ~ScriptTest() override;

    // Compiles and runs the source in the test's context; empty when it fails.
    v8::Local<v8::Value> run(const std::string& source);
    v8::Local<v8::String> string(const std::string& text) const;
    std::string text(v8::Local<v8::Value> value) const;
    v8::Local<v8::Value> global(const std::string& name) const;

    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator;
    v8::Isolate::CreateParams parameters;
    v8::Isolate* isolate = nullptr;
    std::unique_ptr<V8Console> console;
    std::optional<v8::Isolate::Scope> isolateScope;
    std::optional<v8::HandleScope> handleScope;
    v8::Local<v8::Context> context;
    std::optional<v8::Context::Scope> contextScope;
};

} // namespace orrery::test
