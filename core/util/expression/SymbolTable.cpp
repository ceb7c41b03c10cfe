#include "core/util/expression/SymbolTable.h"

#include "core/util/expression/ExpressionFunctions.h"

#include <algorithm>
#include <limits>

namespace orrery::expression {

std::string lowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

bool SymbolTable::isValidName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !letter(name.front()) || name.back() == '.')
        return false;
    if (!std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || digit(c) || c == '_' || c == '.'; }))
        return false;
    return !isReservedName(lowerName(name));
}

void SymbolTable::addConstants() {
    addConstant("pi", 3.141592653589793);
    addConstant("epsilon", 1e-10);
    addConstant("inf", std::numeric_limits<double>::infinity());
}

bool SymbolTable::addConstant(const std::string& name, double value) {
    return add(name, Symbol{value, nullptr, false});
}

bool SymbolTable::addVariable(const std::string& name, double& value, bool assignable) {
    return add(name, Symbol{0.0, &value, assignable});
}

bool SymbolTable::add(const std::string& name, Symbol symbol) {
    if (!isValidName(name))
        return false;
    return m_symbols.emplace(lowerName(name), symbol).second;
}

const SymbolTable::Symbol* SymbolTable::find(std::string_view name) const {
    const auto found = m_symbols.find(lowerName(name));
    return found == m_symbols.end() ? nullptr : &found->second;
}

} // namespace orrery::expression
