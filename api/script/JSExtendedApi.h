#pragma once

#include "core/script/api/JSCoreApi.h"

#include <v8-forward.h>
#include <v8-persistent-handle.h>

class Api;

namespace orrery {

// The application's script module of one isolate, on top of the engine's: the object that scripts reach
// as the global "api". The application layer sets its functions and classes on the module's template
// before installing it; this base adds none of its own. Construct it with the isolate entered.
class JSExtendedApi : public JSCoreApi {
public:
    JSExtendedApi(v8::Isolate* isolate, Api* api);
    ~JSExtendedApi();

    // Stores a new module object as the global "api" of the context, which the caller has entered.
    void instantiateAPIModule(v8::Local<v8::Context> context);

    Api* api() const { return api_; }

protected:
    // What every "api" object is made from.
    v8::Local<v8::ObjectTemplate> apiTemplate() const;
    v8::Isolate* isolate() const { return isolate_; }

private:
    v8::Isolate* isolate_;
    Api* api_;
    v8::Global<v8::ObjectTemplate> apiModule_;
};

} // namespace orrery
