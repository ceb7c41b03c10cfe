#include "core/util/expression/ExpressionError.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace orrery::expression {

ExpressionError ExpressionError::at(std::string_view text, std::size_t position, std::string message) {
    ExpressionError error;
    error.message = std::move(message);
    if (position < text.size()) {
        const std::string_view before = text.substr(0, position);
        error.line = 1 + int(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        error.column = int(position - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
    }
    return error;
}

std::string ExpressionError::text() const {
    return fmt::format("L{}:{} {}", line, column, message);
}

} // namespace orrery::expression
