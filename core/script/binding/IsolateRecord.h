#pragma once

#include <v8-forward.h>
#include <v8-persistent-handle.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orrery {
class ScriptRun;
class V8Console;
} // namespace orrery

namespace orrery::binding {

struct ClassInfo;
struct Instance;

// What the engine keeps for one isolate: its console, the classes bound in it with the objects that
// scripts own, and everything else that holds V8 handles or is owned by script objects, so that all of
// it is released before the isolate goes. Reached through the isolate's data slot; used on the isolate's
// thread only.
class IsolateRecord {
public:
    // Null when the isolate was not made by the engine.
    static IsolateRecord* get(v8::Isolate* isolate);
    static IsolateRecord& attach(v8::Isolate* isolate);
    // Releases everything the record holds; call before the isolate is disposed.
    static void detach(v8::Isolate* isolate);

    explicit IsolateRecord(v8::Isolate* isolate);
    ~IsolateRecord();
    IsolateRecord(const IsolateRecord&) = delete;
    IsolateRecord& operator=(const IsolateRecord&) = delete;

    v8::Isolate* isolate() const { return isolate_; }

    // Releasers run when the record goes, in reverse order of adding; a key removes its own early.
    void addReleaser(const void* key, std::function<void()> release);
    void removeReleaser(const void* key);

    // Classes and the script-owned objects wrapped in them.
    ClassInfo* findClass(std::type_index type) const;
    ClassInfo& addClass(std::type_index type, std::unique_ptr<ClassInfo> info);
    void removeClass(std::type_index type);
    // The template every bound class inherits, which tells the engine's objects from all others.
    const v8::Global<v8::FunctionTemplate>& wrappedRoot() const { return root_; }
    bool isLive(const Instance* instance) const { return instances_.contains(instance); }
    void addInstance(Instance* instance) { instances_.insert(instance); }
    void removeInstance(Instance* instance) { instances_.erase(instance); }

    // Names used as property keys again and again, internalised once.
    v8::Local<v8::String> key(const std::string& name);
    v8::Local<v8::Private> privateKey(const std::string& name);

    // The innermost run of this isolate on its thread; runs nest.
    ScriptRun* currentRun = nullptr;
    V8Console* console = nullptr;
    // Set when the heap came near its limit; a node's runtime rebuilds its isolate before the next run.
    bool nearHeapLimit = false;
    std::size_t heapLimit = 0;

private:
    v8::Isolate* isolate_;
    v8::Global<v8::FunctionTemplate> root_;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> classes_;
    std::unordered_set<const Instance*> instances_;
    std::vector<std::pair<const void*, std::function<void()>>> releasers_;
    std::unordered_map<std::string, v8::Global<v8::String>> keys_;
    std::unordered_map<std::string, v8::Global<v8::Private>> privateKeys_;
};

} // namespace orrery::binding
