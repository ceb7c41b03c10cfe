#pragma once

#include "core/util/expression/ExpressionError.h"
#include "core/util/expression/ExpressionNodes.h"

#include <deque>
#include <string_view>

namespace orrery::expression {

class SymbolTable;

// The tree of an expression text, or null with the first error. Local variables declared with
// "var" get their storage in `locals`, which must outlive the tree.
NodePtr parseExpressionText(std::string_view text, const SymbolTable& symbols, std::deque<double>& locals,
                            int maxDepth, ExpressionError& error);

} // namespace orrery::expression
