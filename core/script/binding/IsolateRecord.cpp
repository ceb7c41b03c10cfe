#include "core/script/binding/IsolateRecord.h"

#include "core/script/binding/ClassInfo.h"

#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-primitive.h>
#include <v8-template.h>

#include <algorithm>

namespace orrery::binding {
namespace {

constexpr uint32_t kRecordSlot = 0;

} // namespace

IsolateRecord* IsolateRecord::get(v8::Isolate* isolate) {
    return isolate ? static_cast<IsolateRecord*>(isolate->GetData(kRecordSlot)) : nullptr;
}

IsolateRecord& IsolateRecord::attach(v8::Isolate* isolate) {
    if (IsolateRecord* record = get(isolate))
        return *record;
    auto* record = new IsolateRecord(isolate);
    isolate->SetData(kRecordSlot, record);
    return *record;
}

void IsolateRecord::detach(v8::Isolate* isolate) {
    delete get(isolate);
    isolate->SetData(kRecordSlot, nullptr);
}

IsolateRecord::IsolateRecord(v8::Isolate* isolate) : isolate_(isolate) {
    v8::HandleScope scope(isolate);
    root_.Reset(isolate, v8::FunctionTemplate::New(isolate));
}

IsolateRecord::~IsolateRecord() {
    while (!releasers_.empty()) {
        auto release = std::move(releasers_.back().second);
        releasers_.pop_back();
        release();
    }
    while (!classes_.empty())
        removeClass(classes_.begin()->first);
    keys_.clear();
    privateKeys_.clear();
    root_.Reset();
}

v8::Local<v8::String> IsolateRecord::key(const std::string& name) {
    v8::Global<v8::String>& cached = keys_[name];
    if (cached.IsEmpty())
        cached.Reset(isolate_, v8::String::NewFromUtf8(isolate_, name.data(),
                                                       v8::NewStringType::kInternalized, int(name.size()))
                                   .FromMaybe(v8::String::Empty(isolate_)));
    return cached.Get(isolate_);
}

v8::Local<v8::Private> IsolateRecord::privateKey(const std::string& name) {
    v8::Global<v8::Private>& cached = privateKeys_[name];
    if (cached.IsEmpty())
        cached.Reset(isolate_, v8::Private::ForApi(isolate_, key(name)));
    return cached.Get(isolate_);
}

void IsolateRecord::addReleaser(const void* key, std::function<void()> release) {
    releasers_.emplace_back(key, std::move(release));
}

void IsolateRecord::removeReleaser(const void* key) {
    const auto found = std::find_if(releasers_.begin(), releasers_.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (found != releasers_.end())
        releasers_.erase(found);
}

ClassInfo* IsolateRecord::findClass(std::type_index type) const {
    const auto found = classes_.find(type);
    return found == classes_.end() ? nullptr : found->second.get();
}

ClassInfo& IsolateRecord::addClass(std::type_index type, std::unique_ptr<ClassInfo> info) {
    return *(classes_[type] = std::move(info));
}

void IsolateRecord::removeClass(std::type_index type) {
    const auto found = classes_.find(type);
    if (found == classes_.end())
        return;
    ClassInfo& info = *found->second;
    for (Instance* instance : std::vector<Instance*>(info.instances.begin(), info.instances.end()))
        info.destroy(*this, instance);
    classes_.erase(found);
}

} // namespace orrery::binding
