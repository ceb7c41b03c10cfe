#pragma once

#include "src/sksl/IR.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skc::sksl {

// Compile-time evaluation: expressions whose value is known become ConstantExpr nodes, as skia folds
// them, so array sizes, loop bounds and const initializers can be checked.
namespace ConstantFolder {

// The constant an expression is or refers to (a const variable's value), or null.
const ConstantExpr* constantOf(const Expression& e);

// An int slot as the program sees it: the value wrapped to 32 bits.
double wrapInt(double v);
// v as a 32-bit int, wrapping past the range; 0 for infinities and NaN. Safe for any double.
int32_t toInt32(double v);

struct Result {
    Result() = default;
    Result(ExpressionPtr value) : folded(std::move(value)) {}
    static Result Error(std::string message) {
        Result r;
        r.error = std::move(message);
        return r;
    }

    ExpressionPtr folded;
    // Set when folding found the expression invalid (division by zero); reported by the caller.
    std::string error;
};

Result foldBinary(Position position, const Type& resultType, const Expression& left, Operator op,
                  const Expression& right);
ExpressionPtr foldPrefix(Position position, Operator op, const Expression& operand);
ExpressionPtr foldSwizzle(Position position, const Type& resultType, const Expression& base,
                          const std::vector<int8_t>& components);
ExpressionPtr foldIndex(Position position, const Type& resultType, const Expression& base, int index);
ExpressionPtr foldField(Position position, const Expression& base, int field);
// Null when an argument is not constant; error set when a float converts to an out-of-range int.
Result foldConstructor(Position position, const Type& type, ConstructorExpr::Form form,
                       const ExpressionArray& args);

// Formats a value the way skia's messages print out-of-range numbers.
std::string formatInteger(double value);

} // namespace ConstantFolder

} // namespace skc::sksl
