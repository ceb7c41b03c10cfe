#include "src/sksl/Compiler.h"

#include "src/sksl/ErrorReporter.h"
#include "src/sksl/IRBuilder.h"
#include "src/sksl/Parser.h"

namespace skc::sksl {

CompileResult compileProgram(ProgramKind kind, std::string_view text) {
    auto program = std::make_unique<ProgramIR>();
    ErrorReporter errors(text);
    IRBuilder builder(kind, text, errors, *program);
    Parser parser(text, builder);
    parser.parseProgram();
    CompileResult result;
    if (errors.errorCount() > 0) {
        result.errorText = errors.text();
        return result;
    }
    if (!program->main) {
        result.errorText = "missing 'main' function";
        return result;
    }
    result.program = std::move(program);
    return result;
}

} // namespace skc::sksl
