#pragma once

#include "src/sksl/CompiledEffect.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace skc {

// Compiled programs by kind and text, most recently used kept, so callers that compile the same
// text for every paint or evaluation pay once. Failures are remembered too. Thread-safe.
class ProgramCache {
public:
    static ProgramCache& Global();

    explicit ProgramCache(size_t capacity) : fCapacity(capacity) {}

    CompiledEffect::Outcome find(sksl::ProgramKind kind, std::string_view text);

    size_t size() const;

private:
    using Order = std::list<std::string>;
    struct Entry {
        CompiledEffect::Outcome outcome;
        Order::iterator position;
    };

    const size_t fCapacity;
    mutable std::mutex fMutex;
    Order fOrder;
    std::unordered_map<std::string, Entry> fEntries;
};

} // namespace skc
