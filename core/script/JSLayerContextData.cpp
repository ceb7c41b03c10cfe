#include "core/script/JSLayerContextData.h"

#include "core/script/ScriptObjects.h"
#include "core/script/binding/IsolateRecord.h"
#include "core/script/binding/ScriptErrors.h"

#include <v8-function-callback.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-primitive.h>

namespace orrery {
namespace {

bool readName(v8::Isolate* isolate, v8::Local<v8::Value> value, std::string& name) {
    if (!value->IsString())
        return false;
    v8::String::Utf8Value text(isolate, value);
    name.assign(*text, text.length());
    return true;
}

} // namespace

JSLayerContextData::~JSLayerContextData() {
    release();
}

JSLayerContextData::Table& JSLayerContextData::table(v8::Isolate* isolate) {
    if (isolate_ != isolate) {
        release();
        isolate_ = isolate;
        binding::IsolateRecord::attach(isolate).addReleaser(this, [this] {
            for (auto& [name, handle] : table_)
                handle.Reset();
            table_.clear();
            isolate_ = nullptr;
        });
    }
    return table_;
}

void JSLayerContextData::release() {
    for (auto& [name, handle] : table_)
        handle.Reset();
    table_.clear();
    if (binding::IsolateRecord* record = binding::IsolateRecord::get(isolate_))
        record->removeReleaser(this);
    isolate_ = nullptr;
}

void installStoredValueFunctions(v8::Isolate* isolate, JSLayerContextData::Table& table,
                                 v8::Local<v8::Object> contextObject) {
    JSLayerContextData::Table* stored = &table;
    setObjectFunction(isolate, contextObject, "hasObject", [isolate, stored](const auto& info) {
        std::string name;
        if (!readName(isolate, info[0], name))
            return binding::throwString(isolate, "hasObject: 'name' argument must be a string.");
        info.GetReturnValue().Set(stored->contains(name));
    });
    setObjectFunction(isolate, contextObject, "saveObject", [isolate, stored](const auto& info) {
        std::string name;
        if (!readName(isolate, info[0], name))
            return binding::throwString(isolate, "saveObject: First argument must be a string.");
        if (!info[1]->IsObject())
            return binding::throwString(isolate, "saveObject: Second argument must be an object.");
        (*stored)[name].Reset(isolate, info[1]);
    });
    setObjectFunction(isolate, contextObject, "loadObject", [isolate, stored](const auto& info) {
        std::string name;
        if (!readName(isolate, info[0], name))
            return binding::throwString(isolate, "loadObject: First argument must be a string.");
        const auto found = stored->find(name);
        if (found == stored->end())
            info.GetReturnValue().SetNull();
        else
            info.GetReturnValue().Set(found->second.Get(isolate));
    });
}

} // namespace orrery
