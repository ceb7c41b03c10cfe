#pragma once

#include <cstddef>
#include <string_view>

namespace orrery::expression {

// A built-in function: its arguments arrive evaluated, in order.
struct Function {
    std::string_view name;
    std::size_t minArgs;
    // Zero: any number from minArgs on.
    std::size_t maxArgs;
    double (*apply)(const double* args, std::size_t count);
};

// The built-in function of a lower-case name, or null.
const Function* findFunction(std::string_view lowerName);

// Words of the language itself ("if", "and", "while" ...), lower-case.
bool isKeyword(std::string_view lowerName);

// Keywords and function names, which no symbol may take (lower-case).
bool isReservedName(std::string_view lowerName);

} // namespace orrery::expression
