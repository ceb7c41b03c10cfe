#pragma once

#include <map>
#include <string>

namespace orrery {

// The value of a numeric expression over named variables, which it may read but not assign. A
// NaN result becomes 0. A text that does not compile, or whose loops run past their budget, gives
// 0 and sets `error` to "L<line>:<column> <message>"; otherwise `error` is emptied. Compiled
// texts are kept per thread, a bounded number of them, and serve every value of their variables.
double evaluateExpression(const std::string& text, std::string& error,
                          std::map<std::string, double> variables);

} // namespace orrery
