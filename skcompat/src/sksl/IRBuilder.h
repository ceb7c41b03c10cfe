#pragma once

#include "src/sksl/ErrorReporter.h"
#include "src/sksl/IR.h"
#include "src/sksl/ProgramIR.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skc::sksl {

// Turns what the parser reads into checked IR as it goes, reporting skia's errors. A failed
// conversion returns null after reporting; a null operand makes the enclosing conversion fail
// silently, so one mistake gives one error.
class IRBuilder {
public:
    IRBuilder(ProgramKind kind, std::string_view source, ErrorReporter& errors, ProgramIR& program);

    // skia's bound on the values a struct, an array, a function's variables or the globals hold.
    static constexpr int kSlotLimit = 100000;

    ErrorReporter& errors() { return fErrors; }
    std::string_view source() const { return fSource; }
    ProgramKind kind() const { return fProgram.kind; }

    // Scopes: the program's globals, then one per function and block.
    void pushScope();
    void popScope();

    // Names.
    bool isTypeName(std::string_view name) const;
    // The named type, reporting "no type named" or "not supported"; null after an error.
    const Type* findType(Position position, std::string_view name);
    // The array type, or null after "array size is too large" (reported at position) when it would
    // hold more than kSlotLimit values.
    const Type* arrayType(const Type& element, int size, Position position);
    std::optional<int> arraySize(const Expression& size);
    // called: a '(' follows, as the older spelling sample(child, coords) needs.
    ExpressionPtr convertIdentifier(Position position, std::string_view name, bool called);
    void reportReserved(Position position);

    // Literals.
    // Null (fatal) for an invalid octal number; a literal too large is reported and read as 1.
    ExpressionPtr convertIntLiteral(Position position, std::string_view text);
    ExpressionPtr convertFloatLiteral(Position position, std::string_view text);
    ExpressionPtr convertBoolLiteral(Position position, bool value);

    // Operators.
    ExpressionPtr convertBinary(Position position, ExpressionPtr left, Operator op, ExpressionPtr right);
    ExpressionPtr convertPrefix(Position position, Operator op, ExpressionPtr operand);
    ExpressionPtr convertPostfix(Position position, ExpressionPtr operand, Operator op);
    ExpressionPtr convertTernary(Position position, ExpressionPtr test, ExpressionPtr ifTrue,
                                 ExpressionPtr ifFalse);
    ExpressionPtr convertIndex(Position position, ExpressionPtr base, ExpressionPtr index);
    // base.field: struct fields, swizzles, and child.eval.
    // maskStart: just after the '.', where skia places a swizzle's mistakes whatever space follows.
    ExpressionPtr convertField(Position position, ExpressionPtr base, std::string_view field,
                               int32_t maskStart);
    ExpressionPtr convertCall(Position position, ExpressionPtr function, ExpressionArray arguments);

    // value converted to type, or "expected 'type', but found '...'".
    ExpressionPtr coerce(ExpressionPtr value, const Type& type);

    // Declarations. The variable joins the current scope unless an error was reported.
    struct VarDeclarationInput {
        Position position;
        Modifiers modifiers;
        const Type* baseType;
        std::string name;
        Position namePosition;
        // The array size when the name carries a valid [size].
        std::optional<int> arraySize;
        bool hasArraySize = false;
        // From the declaration's start to the end of the size's brackets.
        Position arrayPosition;
        // Whether "= value" was written (value is null when it failed to convert).
        bool hasValue = false;
        Position valuePosition;
        ExpressionPtr value;
    };
    StatementPtr convertVarDeclaration(VarDeclarationInput input, bool global);
    const Type* convertStruct(Position position, std::string_view name, std::vector<Type::Field> fields);

    // Statements.
    StatementPtr convertExpressionStatement(ExpressionPtr expression);
    StatementPtr convertIf(Position position, ExpressionPtr test, StatementPtr ifTrue, StatementPtr ifFalse);
    StatementPtr convertBlock(Position position, std::vector<StatementPtr> statements);
    // hadValue: the statement had a value expression, which may have failed to convert; the return
    // still counts for the function's return paths.
    StatementPtr convertReturn(Position position, ExpressionPtr value, bool hadValue);
    StatementPtr convertBreak(Position position);
    StatementPtr convertContinue(Position position);

    // for: the parser opens a scope, converts the initializer, calls beginFor, converts the body,
    // then calls endFor.
    struct ForInput {
        Position position;
        // What the parentheses held: the initializer statement (null when empty or when it failed to
        // convert), whether it declared exactly one variable, and where each part is.
        StatementPtr initializer;
        bool initializerPresent = false;
        bool singleDeclaration = false;
        Position initializerPosition;
        Position afterInitializer;
        ExpressionPtr test;
        bool testPresent = false;
        Position afterTest;
        ExpressionPtr next;
        bool nextPresent = false;
        StatementPtr body;
    };
    // After the initializer: its variable (if it declared one) becomes a loop index for the body.
    void beginFor(const Statement* initializer);
    StatementPtr endFor(ForInput input);

    // switch: beginSwitch before the cases, endSwitch after.
    void beginSwitch();
    std::optional<int64_t> convertCaseValue(ExpressionPtr value);
    StatementPtr endSwitch(Position position, ExpressionPtr value, std::vector<SwitchStatement::Case> cases);

    // Functions.
    struct ParameterInput {
        Position position;
        Modifiers modifiers;
        const Type* type;
        std::string name;
    };
    // Declares (or finds the earlier prototype of) a function; null after an error. When a body
    // follows, the parser calls beginFunctionBody, converts the statements, then endFunctionBody.
    FunctionDeclaration* convertFunctionDeclaration(Position position, Modifiers modifiers,
                                                    const Type* returnType, Position returnTypePosition,
                                                    std::string name, Position namePosition,
                                                    std::vector<ParameterInput> parameters);
    // function is null when its declaration failed: the body is still checked, in a scope of its own.
    void beginFunctionBody(FunctionDeclaration* function);
    void endFunctionBody(FunctionDeclaration* function, Position bodyPosition,
                         std::vector<StatementPtr> statements);

    // Checks that need the whole program (recursion) and finds main.
    void finish();

    // Reports modifiers that the context does not allow.
    void checkModifiers(const Modifiers& modifiers, uint32_t permitted, bool layoutPermitted);

private:
    StatementPtr checkReturn(Position position, ExpressionPtr value);
    // "call to 'f' expected 2 arguments, but found 1".
    void reportArity(Position position, std::string_view name, size_t expected, size_t found);

    struct Symbol {
        enum class Kind { kVariable, kType, kFunctions };
        explicit Symbol(Kind k) : kind(k) {}
        Kind kind;
        const Variable* variable = nullptr;
        const Type* type = nullptr;
        std::vector<FunctionDeclaration*> functions;
    };

    const Symbol* lookup(std::string_view name) const;
    bool defineSymbol(Position position, const std::string& name, Symbol symbol);
    Variable* makeVariable(std::string name, const Type* type, Position position, Variable::Storage storage,
                           const Modifiers& modifiers);

    ExpressionPtr convertConstructor(Position position, const Type& type, ExpressionArray arguments);
    ExpressionPtr convertScalarOrVectorOrMatrixConstructor(Position position, const Type& type,
                                                           ExpressionArray arguments);
    ExpressionPtr convertFunctionCall(Position position, const FunctionReference& function,
                                      ExpressionArray arguments);
    ExpressionPtr convertIntrinsicCall(Position position, std::string_view name, ExpressionArray arguments);
    ExpressionPtr convertChildCall(Position position, const Variable& child, ExpressionArray arguments);
    ExpressionPtr convertSwizzle(Position position, ExpressionPtr base, std::string_view components,
                                 int32_t maskStart);
    ExpressionPtr castComponents(ExpressionPtr value, const Type& componentType);
    ExpressionPtr makeConstructor(Position position, const Type& type, ConstructorExpr::Form form,
                                  ExpressionArray arguments);
    bool checkAssignable(const Expression& target);
    bool checkAssignableTarget(const Expression& target, bool* swizzleSeen);
    bool isConstantIndexExpression(const Expression& e) const;
    bool checkLiteralRange(const Expression& value, const Type& type);
    const Type* binaryResultType(const Type& left, Operator op, const Type& right, bool* ok);

    ErrorReporter& fErrors;
    std::string_view fSource;
    ProgramIR& fProgram;
    std::vector<std::unordered_map<std::string, Symbol>> fScopes;
    FunctionDeclaration* fCurrentFunction = nullptr;
    // Loops and switches the statement being converted sits in, innermost last.
    enum class Breakable { kLoop, kSwitch };
    std::vector<Breakable> fBreakables;
    // Loop index variables in scope; index expressions may use them.
    std::vector<const Variable*> fLoopIndices;
    // Index expressions that are not constant, with the function they are in: skia reports the
    // first of each function after the other checks, and only in a program without other errors.
    struct NonConstantIndex {
        const FunctionDeclaration* function;
        Position position;
    };
    std::vector<NonConstantIndex> fNonConstantIndices;
    // Every call of a user function, to report calls of functions that never got a body.
    struct Call {
        Position position;
        const FunctionDeclaration* function;
    };
    std::vector<Call> fCalls;
    // Functions in the order their bodies appear, for the recursion check.
    std::vector<const FunctionDeclaration*> fDefinitions;
    // Declared variables in order with their declarations' positions: the globals (children aside),
    // and the locals of the function being converted, for the checks against kSlotLimit.
    struct SizedVariable {
        const Variable* variable;
        Position position;
    };
    std::vector<SizedVariable> fGlobalVariables;
    std::vector<SizedVariable> fLocalVariables;
    // Errors of the current function's return statements, reported after its body.
    std::vector<ErrorReporter::Held> fReturnErrors;
};

} // namespace skc::sksl
