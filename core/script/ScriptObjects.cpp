#include "core/script/ScriptObjects.h"

#include "core/script/ScriptRun.h"
#include "core/script/binding/IsolateRecord.h"
#include "core/script/binding/ScriptErrors.h"

#include <v8-context.h>
#include <v8-exception.h>
#include <v8-external.h>
#include <v8-function.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

namespace orrery {
namespace {

// A slot with the function that calls it; the function keeps the slot alive until it is collected or
// the isolate goes.
struct SlotHolder {
    FunctionSlot slot;
    v8::Global<v8::Function> function;
};

void releaseHolder(v8::Isolate* isolate, SlotHolder* holder) {
    holder->function.Reset();
    if (binding::IsolateRecord* record = binding::IsolateRecord::get(isolate))
        record->removeReleaser(holder);
    delete holder;
}

void onFunctionCollected(const v8::WeakCallbackInfo<SlotHolder>& data) {
    releaseHolder(data.GetIsolate(), data.GetParameter());
}

void callSlot(const v8::FunctionCallbackInfo<v8::Value>& info) {
    auto* slot = static_cast<FunctionSlot*>(info.Data().As<v8::External>()->Value());
    const std::shared_ptr<const FunctionSlot::Callable> callable = slot->callable;
    if (!callable) {
        binding::throwString(info.GetIsolate(),
                             slot->name + ": the evaluation that installed this function has ended.");
        return;
    }
    binding::guarded(info.GetIsolate(), [&] { (*callable)(info); });
}

v8::Local<v8::Private> privateKey(v8::Isolate* isolate, const char* kind, const std::string& name) {
    return binding::IsolateRecord::attach(isolate).privateKey(std::string("orrery.") + kind + "." + name);
}

// The function cached on the object for the name, with its slot; made on first use.
std::pair<v8::Local<v8::Function>, FunctionSlot*> slotFunction(v8::Isolate* isolate,
                                                               v8::Local<v8::Context> context,
                                                               v8::Local<v8::Object> object,
                                                               const std::string& name) {
    const v8::Local<v8::Private> functionKey = privateKey(isolate, "function", name);
    const v8::Local<v8::Private> slotKey = privateKey(isolate, "slot", name);
    v8::Local<v8::Value> function;
    v8::Local<v8::Value> slot;
    if (object->GetPrivate(context, functionKey).ToLocal(&function) && function->IsFunction() &&
        object->GetPrivate(context, slotKey).ToLocal(&slot) && slot->IsExternal())
        return {function.As<v8::Function>(), static_cast<FunctionSlot*>(slot.As<v8::External>()->Value())};

    auto* holder = new SlotHolder{{name, nullptr}, {}};
    const v8::Local<v8::External> data = v8::External::New(isolate, &holder->slot);
    v8::Local<v8::Function> made;
    if (!v8::Function::New(context, callSlot, data).ToLocal(&made)) {
        delete holder;
        return {};
    }
    holder->function.Reset(isolate, made);
    holder->function.SetWeak(holder, onFunctionCollected, v8::WeakCallbackType::kParameter);
    binding::IsolateRecord::attach(isolate).addReleaser(
        holder, [isolate, holder] { releaseHolder(isolate, holder); });
    static_cast<void>(object->SetPrivate(context, functionKey, made).FromMaybe(false));
    static_cast<void>(object->SetPrivate(context, slotKey, data).FromMaybe(false));
    return {made, &holder->slot};
}

void setProperty(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                 v8::Local<v8::Value> value) {
    v8::TryCatch refused(isolate);
    static_cast<void>(
        object->Set(isolate->GetCurrentContext(), scriptKey(isolate, name), value).FromMaybe(false));
}

} // namespace

v8::Local<v8::String> scriptKey(v8::Isolate* isolate, const std::string& name) {
    return binding::IsolateRecord::attach(isolate).key(name);
}

v8::Local<v8::String> scriptString(v8::Isolate* isolate, const std::string& text) {
    return v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, int(text.size()))
        .FromMaybe(v8::String::Empty(isolate));
}

template <>
void setObjectValue<int>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                         const int& value) {
    setProperty(isolate, object, name, v8::Integer::New(isolate, value));
}

template <>
void setObjectValue<double>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                            const double& value) {
    setProperty(isolate, object, name, v8::Number::New(isolate, value));
}

template <>
void setObjectValue<std::string>(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                                 const std::string& value) {
    setProperty(isolate, object, name, scriptString(isolate, value));
}

void setObjectFunction(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name,
                       FunctionSlot::Callable callable) {
    v8::HandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const auto [function, slot] = slotFunction(isolate, context, object, name);
    if (!slot)
        return;
    const binding::IsolateRecord* record = binding::IsolateRecord::get(isolate);
    if (record && record->currentRun)
        record->currentRun->keepBinding(slot, function);
    slot->callable = std::make_shared<const FunctionSlot::Callable>(std::move(callable));
    const v8::Local<v8::String> key = scriptKey(isolate, name);
    v8::TryCatch refused(isolate);
    // Most runs find their own function still in place; deleting it would slow the object down.
    v8::Local<v8::Value> current;
    if (object->GetRealNamedProperty(context, key).ToLocal(&current) && current->StrictEquals(function))
        return;
    if (object->HasOwnProperty(context, key).FromMaybe(false))
        static_cast<void>(object->Delete(context, key).FromMaybe(false));
    static_cast<void>(object->Set(context, key, function).FromMaybe(false));
}

double getNumberOption(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& name) {
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const v8::Local<v8::String> key = scriptKey(isolate, name);
    v8::Local<v8::Value> value;
    if (!object->Has(context, key).FromMaybe(false) || !object->Get(context, key).ToLocal(&value) ||
        !value->IsNumber())
        return 0.0;
    return value.As<v8::Number>()->Value();
}

} // namespace orrery
