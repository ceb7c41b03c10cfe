#pragma once

#include "src/sksl/IR.h"

namespace skc::sksl::Analysis {

// Whether the statement or expression may store into the variable (assignments, ++/--, out
// arguments).
bool writesVariable(const Statement& s, const Variable& v);
bool writesVariable(const Expression& e, const Variable& v);

// Whether every path through the statement ends in a return (skia's rule, which treats loops
// that may break or run zero times as falling through).
bool returnsOnAllPaths(const Statement& s);

// Whether a break or continue inside the statement leaves or restarts the loop around it (not
// one of its own nested loops).
bool hasLoopEscape(const Statement& s);

// Whether evaluating the expression may change anything (assignments, ++/--, calls of functions
// with out parameters or that write globals).
bool hasSideEffects(const Expression& e);

} // namespace skc::sksl::Analysis
