#include "core/script/JSEngine.h"

#include "core/script/ScriptIsolate.h"
#include "core/script/V8Console.h"

#include <libplatform/libplatform.h>
#include <v8-initialization.h>
#include <v8-isolate.h>

#include <unordered_map>
#include <vector>

namespace orrery {

class JSEnginePrivate {
public:
    std::unique_ptr<V8Console> mainConsole;
    v8::Isolate* mainIsolate = nullptr;
    std::unordered_map<std::string, v8::Isolate*> guiIsolates;
    std::vector<std::unique_ptr<V8Console>> guiConsoles;
    v8::Isolate::CreateParams parameters;
    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator;
    std::unique_ptr<v8::Platform> platform;
};

JSEngine::JSEngine(const char* executablePath) : d(std::make_unique<JSEnginePrivate>()) {
    v8::V8::InitializeICUDefaultLocation(executablePath);
    v8::V8::InitializeExternalStartupData(executablePath);
    d->platform = v8::platform::NewDefaultPlatform();
    v8::V8::InitializePlatform(d->platform.get());
    v8::V8::Initialize();
    d->allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    d->parameters.array_buffer_allocator = d->allocator.get();
    d->mainIsolate = newScriptIsolate(d->parameters, 0);
    d->mainIsolate->Enter();
    d->mainConsole = std::make_unique<V8Console>(d->mainIsolate);
}

JSEngine::~JSEngine() {
    d->mainConsole.reset();
    d->guiConsoles.clear();
    for (const auto& [name, isolate] : d->guiIsolates)
        disposeScriptIsolate(isolate);
    disposeScriptIsolate(d->mainIsolate);
    v8::V8::Dispose();
    v8::V8::DisposePlatform();
    d->allocator.reset();
    d->platform.reset();
}

void JSEngine::enterMainIsolate() {
    d->mainIsolate->Enter();
}

void JSEngine::enterGuiIsolate(const std::string& name) {
    auto found = d->guiIsolates.find(name);
    if (found == d->guiIsolates.end()) {
        v8::Isolate* isolate = newScriptIsolate(d->parameters, 0);
        found = d->guiIsolates.emplace(name, isolate).first;
        d->guiConsoles.push_back(std::make_unique<V8Console>(isolate));
    }
    found->second->Enter();
}

void JSEngine::exitGuiIsolate(const std::string& name) {
    if (const auto found = d->guiIsolates.find(name); found != d->guiIsolates.end())
        found->second->Exit();
}

} // namespace orrery
