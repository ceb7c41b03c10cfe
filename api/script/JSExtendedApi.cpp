#include "api/script/JSExtendedApi.h"

#include <v8-context.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-template.h>

namespace orrery {

JSExtendedApi::JSExtendedApi(v8::Isolate* isolate, Api* api)
    : JSCoreApi(isolate), isolate_(isolate), api_(api) {
    v8::HandleScope scope(isolate);
    apiModule_.Reset(isolate, v8::ObjectTemplate::New(isolate));
}

JSExtendedApi::~JSExtendedApi() = default;

void JSExtendedApi::instantiateAPIModule(v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Object> module;
    if (apiTemplate()->NewInstance(context).ToLocal(&module))
        static_cast<void>(context->Global()
                              ->Set(context, v8::String::NewFromUtf8Literal(isolate_, "api"), module)
                              .FromMaybe(false));
}

v8::Local<v8::ObjectTemplate> JSExtendedApi::apiTemplate() const {
    return apiModule_.Get(isolate_);
}

} // namespace orrery
