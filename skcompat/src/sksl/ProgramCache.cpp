#include "src/sksl/ProgramCache.h"

namespace skc {

ProgramCache& ProgramCache::Global() {
    // Generated programs (gradients, blurs with their radius written in) vary a lot; a few hundred
    // keep every frame's programs.
    static ProgramCache cache(512);
    return cache;
}

CompiledEffect::Outcome ProgramCache::find(sksl::ProgramKind kind, std::string_view text) {
    std::string key;
    key.reserve(text.size() + 1);
    key.push_back(static_cast<char>('0' + static_cast<int>(kind)));
    key.append(text);
    {
        std::lock_guard<std::mutex> lock(fMutex);
        auto it = fEntries.find(key);
        if (it != fEntries.end()) {
            fOrder.splice(fOrder.begin(), fOrder, it->second.position);
            return it->second.outcome;
        }
    }
    // Compiled outside the lock, so compiles of different programs run in parallel.
    CompiledEffect::Outcome outcome = CompiledEffect::Compile(kind, text);
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fEntries.find(key);
    if (it != fEntries.end()) {
        return it->second.outcome;
    }
    fOrder.push_front(key);
    fEntries.emplace(std::move(key), Entry{outcome, fOrder.begin()});
    while (fEntries.size() > fCapacity) {
        fEntries.erase(fOrder.back());
        fOrder.pop_back();
    }
    return outcome;
}

size_t ProgramCache::size() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fEntries.size();
}

} // namespace skc
