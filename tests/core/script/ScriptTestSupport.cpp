#include "tests/core/script/ScriptTestSupport.h"

#include "core/script/JSEngine.h"

#include <gtest/gtest.h>
#include <v8-array-buffer.h>

namespace orrery::test {
namespace {

std::unique_ptr<JSEngine>& sharedEngine() {
    static std::unique_ptr<JSEngine> engine;
    return engine;
}

// Destroys the shared engine after the last test, while the process is still whole.
class ScriptEngineEnvironment : public ::testing::Environment {
public:
    void TearDown() override { sharedEngine().reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ScriptEngineEnvironment);

} // namespace

void ensureScriptEngine() {
    if (!sharedEngine())
        sharedEngine() = std::make_unique<JSEngine>(ORRERY_SOURCE_DIR);
}

JSEngine& scriptEngine() {
    ensureScriptEngine();
    return *sharedEngine();
}

ScriptTest::ScriptTest() {
    ensureScriptEngine();
    allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    parameters.array_buffer_allocator = allocator.get();
    isolate = newScriptIsolate(parameters, 0);
    console = std::make_unique<V8Console>(isolate);
    isolateScope.emplace(isolate);
    handleScope.emplace(isolate);
    context = newScriptContext(isolate);
    contextScope.emplace(context);
}

ScriptTest::~ScriptTest() {
    contextScope.reset();
    handleScope.reset();
    isolateScope.reset();
    console.reset();
    disposeScriptIsolate(isolate);
}

v8::Local<v8::Value> ScriptTest::run(const std::string& source) {
    v8::EscapableHandleScope scope(isolate);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> result;
    if (!v8::Script::Compile(context, string(source)).ToLocal(&script) ||
        !script->Run(context).ToLocal(&result))
        return {};
    return scope.Escape(result);
}

v8::Local<v8::String> ScriptTest::string(const std::string& text) const {
    return v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, int(text.size()))
        .ToLocalChecked();
}

std::string ScriptTest::text(v8::Local<v8::Value> value) const {
    if (value.IsEmpty())
        return "<empty>";
    v8::String::Utf8Value utf8(isolate, value);
    return *utf8 ? std::string(*utf8, utf8.length()) : "<no text>";
}

v8::Local<v8::Value> ScriptTest::global(const std::string& name) const {
    return context->Global()->Get(context, string(name)).ToLocalChecked();
}

} // namespace orrery::test
