#pragma once

#include <v8-forward.h>
#include <v8-persistent-handle.h>

#include <string>
#include <unordered_map>

namespace orrery {

// The objects that a script keeps from one evaluation to the next ("saveObject" and "loadObject" on
// "ctx"), by name. An evaluation record holds it, and records can outlive the isolate whose objects the
// handles refer to: the table is emptied when that isolate goes (disposed or rebuilt), and a table used
// with another isolate starts empty.
class JSLayerContextData {
public:
    using Table = std::unordered_map<std::string, v8::Persistent<v8::Value>>;

    JSLayerContextData() = default;
    ~JSLayerContextData();
    JSLayerContextData(const JSLayerContextData&) = delete;
    JSLayerContextData& operator=(const JSLayerContextData&) = delete;

    // The table, bound to the isolate.
    Table& table(v8::Isolate* isolate);

private:
    void release();

    v8::Isolate* isolate_ = nullptr;
    Table table_;
};

// Sets "hasObject", "saveObject" and "loadObject" on the context object, bound to the table.
void installStoredValueFunctions(v8::Isolate* isolate, JSLayerContextData::Table& table,
                                 v8::Local<v8::Object> contextObject);

} // namespace orrery
