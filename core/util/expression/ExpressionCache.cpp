#include "core/util/expression/ExpressionCache.h"

#include "core/util/expression/SymbolTable.h"

#include <algorithm>

namespace orrery::expression {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

} // namespace

ExpressionCache::ExpressionCache(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

std::uint64_t ExpressionCache::keyHash(const std::string& text,
                                       const std::map<std::string, double>& variables) {
    std::uint64_t hash = fnv1a(kFnvOffset, text.data(), text.size());
    for (const auto& [name, value] : variables) {
        // The length keeps ("ab", "c") apart from ("a", "bc").
        const std::uint64_t length = name.size();
        hash = fnv1a(hash, &length, sizeof length);
        hash = fnv1a(hash, name.data(), name.size());
    }
    return hash;
}

bool ExpressionCache::matches(const Entry& entry, const std::string& text,
                              const std::map<std::string, double>& variables) {
    if (entry.text != text || entry.names.size() != variables.size())
        return false;
    return std::equal(entry.names.begin(), entry.names.end(), variables.begin(),
                      [](const std::string& name, const auto& variable) { return name == variable.first; });
}

ExpressionCache::Entries::iterator ExpressionCache::find(std::uint64_t hash, const std::string& text,
                                                         const std::map<std::string, double>& variables) {
    const auto [first, last] = m_index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (matches(*it->second, text, variables))
            return it->second;
    }
    return m_entries.end();
}

ExpressionCache::Entries::iterator ExpressionCache::insert(std::uint64_t hash, const std::string& text,
                                                           const std::map<std::string, double>& variables,
                                                           ExpressionError& error) {
    Entry entry;
    entry.text = text;
    entry.slots = std::make_unique<double[]>(variables.size());
    SymbolTable symbols;
    symbols.addConstants();
    std::size_t slot = 0;
    for (const auto& variable : variables) {
        entry.names.push_back(variable.first);
        // A refused name is simply not defined, so a text that uses it does not compile.
        symbols.addVariable(variable.first, entry.slots[slot++], false);
    }
    entry.expression = Expression::compile(text, symbols, error);
    if (!entry.expression)
        return m_entries.end();
    entry.hash = hash;
    m_entries.push_front(std::move(entry));
    m_index.emplace(hash, m_entries.begin());
    if (m_entries.size() > m_capacity)
        evictOldest();
    return m_entries.begin();
}

void ExpressionCache::evictOldest() {
    const auto oldest = std::prev(m_entries.end());
    const auto [first, last] = m_index.equal_range(oldest->hash);
    for (auto it = first; it != last; ++it) {
        if (it->second == oldest) {
            m_index.erase(it);
            break;
        }
    }
    m_entries.pop_back();
}

const Expression* ExpressionCache::prepare(const std::string& text,
                                           const std::map<std::string, double>& variables,
                                           ExpressionError& error) {
    const std::uint64_t hash = keyHash(text, variables);
    auto entry = find(hash, text, variables);
    if (entry == m_entries.end()) {
        entry = insert(hash, text, variables, error);
        if (entry == m_entries.end())
            return nullptr;
    } else {
        m_entries.splice(m_entries.begin(), m_entries, entry);
    }
    std::size_t slot = 0;
    for (const auto& variable : variables)
        entry->slots[slot++] = variable.second;
    return &*entry->expression;
}

} // namespace orrery::expression
