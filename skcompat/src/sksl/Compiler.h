#pragma once

#include "src/sksl/ProgramIR.h"

#include <memory>
#include <string>
#include <string_view>

namespace skc::sksl {

struct CompileResult {
    // Null when the text does not compile.
    std::unique_ptr<ProgramIR> program;
    // skia's error text when it does not.
    std::string errorText;
};

// Parses and checks a runtime effect of the given kind.
CompileResult compileProgram(ProgramKind kind, std::string_view text);

} // namespace skc::sksl
