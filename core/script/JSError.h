#pragma once

#include <v8-forward.h>

#include <string>

namespace orrery {

// The outcome of compiling or running a script: ok, or the text the caller may show (which can be
// empty even then; the full report is always in the log).
struct JSError {
    bool ok = true;
    std::string message;
};

// Call after running a script under tryCatch, with the script's context still entered: an empty result
// is a failure, which is logged at error level with the source line and a caret marker. detailed is
// false for encrypted scripts, whose failures are reported without source or exception text.
JSError checkResult(v8::Isolate* isolate, v8::MaybeLocal<v8::Value> result, v8::TryCatch& tryCatch,
                    bool detailed);

// Reports whatever tryCatch caught when a compile or run failed.
JSError reportException(v8::Isolate* isolate, v8::TryCatch* tryCatch);

// The UTF-8 text of a value, "<string conversion failed>" when it has none.
std::string toUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value);

} // namespace orrery
