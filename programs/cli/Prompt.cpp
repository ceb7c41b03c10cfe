#include "programs/cli/Prompt.h"

#include "api/script/JSExtendedApi.h"
#include "core/script/ScriptIsolate.h"
#include "programs/cli/PromptLine.h"

#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>

#include <spdlog/spdlog.h>

#include <istream>

void runPrompt(Api* api, std::istream& input) {
    spdlog::info("Welcome to the Orrery Prompt. Please enter some JavaScript. Use 'exit' to quit.");
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handles(isolate);
    const v8::Local<v8::Context> context = orrery::newScriptContext(isolate);
    v8::Context::Scope contextScope(context);
    orrery::JSExtendedApi modules(isolate, api);
    modules.instantiateAPIModule(context);
    modules.instantiateOrreryModule(context);
    if (input.peek() == std::istream::traits_type::eof())
        return;
    std::string line;
    while (std::getline(input, line)) {
        if (line == "exit" || line == "quit")
            break;
        runPromptLine(context, line);
    }
}
