#pragma once

#include <memory>
#include <string>

namespace orrery {

class JSEnginePrivate;

// The process's JavaScript engine on V8. It initialises V8 once, makes the main isolate and enters it on
// the creating thread, so that it is the current isolate whenever no other is entered, and makes named
// isolates for user-interface scripts on request. Every isolate it makes gets a console that writes to
// the process log. V8 can be set up only once per process: there is one engine, destroyed at the end.
class JSEngine {
public:
    // executablePath: where V8 looks for its data files.
    explicit JSEngine(const char* executablePath);
    ~JSEngine();
    JSEngine(const JSEngine&) = delete;
    JSEngine& operator=(const JSEngine&) = delete;

    void enterMainIsolate();
    // Makes the isolate of that name on first use, then enters it; the caller reads it as V8's current
    // isolate.
    void enterGuiIsolate(const std::string& name);
    // A name that was never entered has no effect.
    void exitGuiIsolate(const std::string& name);

private:
    std::unique_ptr<JSEnginePrivate> d;
};

} // namespace orrery
