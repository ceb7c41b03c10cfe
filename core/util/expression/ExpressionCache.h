#pragma once

#include "core/util/expression/Expression.h"
#include "core/util/expression/ExpressionError.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orrery::expression {

// Compiled expressions by text and variable names, keeping the most recently used up to a bound.
// The variables are read-only slots of their entry, so one compilation serves every value they take.
class ExpressionCache {
public:
    explicit ExpressionCache(std::size_t capacity);
    ExpressionCache(const ExpressionCache&) = delete;
    ExpressionCache& operator=(const ExpressionCache&) = delete;

    // The text compiled over the variables' names, its slots holding their values; null with the
    // error when the text does not compile, which stores nothing. Variables whose names the
    // symbol table refuses are left out. The pointer is valid until the next call.
    const Expression* prepare(const std::string& text, const std::map<std::string, double>& variables,
                              ExpressionError& error);

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::string text;
        std::vector<std::string> names;
        std::unique_ptr<double[]> slots;
        std::optional<Expression> expression;
    };
    using Entries = std::list<Entry>;

    static std::uint64_t keyHash(const std::string& text, const std::map<std::string, double>& variables);
    static bool matches(const Entry& entry, const std::string& text,
                        const std::map<std::string, double>& variables);
    Entries::iterator find(std::uint64_t hash, const std::string& text,
                           const std::map<std::string, double>& variables);
    Entries::iterator insert(std::uint64_t hash, const std::string& text,
                             const std::map<std::string, double>& variables, ExpressionError& error);
    void evictOldest();

    std::size_t m_capacity;
    // Most recently used first.
    Entries m_entries;
    std::unordered_multimap<std::uint64_t, Entries::iterator> m_index;
};

} // namespace orrery::expression
