#pragma once

#include "src/sksl/Position.h"
#include "src/sksl/Type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skc::sksl {

class Expression;
class Statement;
struct FunctionDeclaration;

using ExpressionPtr = std::unique_ptr<Expression>;
using StatementPtr = std::unique_ptr<Statement>;
using ExpressionArray = std::vector<ExpressionPtr>;

enum class Operator : uint8_t {
    kPlus,
    kMinus,
    kStar,
    kSlash,
    kPercent,
    kShl,
    kShr,
    kLogicalNot,
    kLogicalAnd,
    kLogicalOr,
    kLogicalXor,
    kBitwiseNot,
    kBitwiseAnd,
    kBitwiseOr,
    kBitwiseXor,
    kEq,
    kEqEq,
    kNeq,
    kLt,
    kGt,
    kLtEq,
    kGtEq,
    kPlusEq,
    kMinusEq,
    kStarEq,
    kSlashEq,
    kPercentEq,
    kShlEq,
    kShrEq,
    kBitwiseAndEq,
    kBitwiseOrEq,
    kBitwiseXorEq,
    kPlusPlus,
    kMinusMinus,
    kComma,
};

const char* operatorText(Operator op);
// For compound assignments (+= ...), the operator applied before storing; otherwise op itself.
Operator removeAssignment(Operator op);
bool isAssignment(Operator op);

struct Modifiers {
    enum Flag : uint32_t {
        kConst = 1 << 0,
        kUniform = 1 << 1,
        kIn = 1 << 2,
        kOut = 1 << 3,
        kFlat = 1 << 4,
        kNoperspective = 1 << 5,
        kInline = 1 << 6,
        kNoinline = 1 << 7,
        kHighp = 1 << 8,
        kMediump = 1 << 9,
        kLowp = 1 << 10,
        kReadonly = 1 << 11,
        kWriteonly = 1 << 12,
        kBuffer = 1 << 13,
        kWorkgroup = 1 << 14,
    };
    Position position;
    uint32_t flags = 0;
    // layout(color): the uniform is a colour the host may convert to the working colour space.
    bool layoutColor = false;
    bool hasLayout = false;
    // Layout qualifiers skia knows but runtime effects refuse (location, binding...).
    std::vector<std::string> refusedLayout;
};

struct Variable {
    enum class Storage : uint8_t { kGlobal, kLocal, kParameter };

    std::string name;
    const Type* type = nullptr;
    Position position;
    Storage storage = Storage::kLocal;
    Modifiers modifiers;
    // A copy of the folded value of a const variable, which lives as long as the variable (its
    // declaration may be dropped); null otherwise.
    std::unique_ptr<Expression> constantValue;
    // Set on the index variable of a for loop while its body is being checked.
    bool isLoopIndex = false;
    // Position of the uniform in the program's uniform list, or of the child in the child list.
    int uniformIndex = -1;
    int childIndex = -1;

    bool isConst() const { return modifiers.flags & Modifiers::kConst; }
    bool isUniform() const { return modifiers.flags & Modifiers::kUniform; }
    bool isOut() const { return modifiers.flags & Modifiers::kOut; }
    bool isIn() const { return modifiers.flags & Modifiers::kIn; }
};

class Expression {
public:
    enum class Kind : uint8_t {
        kConstant,
        kVariableReference,
        kBinary,
        kPrefix,
        kPostfix,
        kTernary,
        kSwizzle,
        kIndex,
        kFieldAccess,
        kConstructor,
        kFunctionCall,
        kIntrinsicCall,
        kChildCall,
        // Only while parsing: a type name about to be a constructor, a function name about to be called.
        kTypeReference,
        kFunctionReference,
        kMethodReference,
    };

    Expression(Kind kind, Position position, const Type* type)
        : fKind(kind), fPosition(position), fType(type) {}
    virtual ~Expression() = default;

    Kind kind() const { return fKind; }
    Position position() const { return fPosition; }
    void setPosition(Position p) { fPosition = p; }
    const Type& type() const { return *fType; }

    template <typename T> T& as() { return static_cast<T&>(*this); }
    template <typename T> const T& as() const { return static_cast<const T&>(*this); }

    virtual ExpressionPtr clone() const = 0;

protected:
    Kind fKind;
    Position fPosition;
    const Type* fType;
};

// A value known while compiling: a literal or a folded expression of value type. Slots are stored
// as doubles (ints and bools exactly, floats rounded to float).
class ConstantExpr final : public Expression {
public:
    ConstantExpr(Position p, const Type* type, std::vector<double> values)
        : Expression(Kind::kConstant, p, type), fValues(std::move(values)) {}
    const std::vector<double>& values() const { return fValues; }
    ExpressionPtr clone() const override { return std::make_unique<ConstantExpr>(fPosition, fType, fValues); }

private:
    std::vector<double> fValues;
};

class VariableReference final : public Expression {
public:
    VariableReference(Position p, const Variable* variable)
        : Expression(Kind::kVariableReference, p, variable->type), fVariable(variable) {}
    const Variable& variable() const { return *fVariable; }
    ExpressionPtr clone() const override { return std::make_unique<VariableReference>(fPosition, fVariable); }

private:
    const Variable* fVariable;
};

class BinaryExpr final : public Expression {
public:
    BinaryExpr(Position p, const Type* type, ExpressionPtr left, Operator op, ExpressionPtr right)
        : Expression(Kind::kBinary, p, type), fLeft(std::move(left)), fOp(op), fRight(std::move(right)) {}
    const Expression& left() const { return *fLeft; }
    const Expression& right() const { return *fRight; }
    Operator op() const { return fOp; }
    ExpressionPtr clone() const override {
        return std::make_unique<BinaryExpr>(fPosition, fType, fLeft->clone(), fOp, fRight->clone());
    }

private:
    ExpressionPtr fLeft;
    Operator fOp;
    ExpressionPtr fRight;
};

class PrefixExpr final : public Expression {
public:
    PrefixExpr(Position p, Operator op, ExpressionPtr operand)
        : Expression(Kind::kPrefix, p, &operand->type()), fOp(op), fOperand(std::move(operand)) {}
    Operator op() const { return fOp; }
    const Expression& operand() const { return *fOperand; }
    ExpressionPtr clone() const override {
        return std::make_unique<PrefixExpr>(fPosition, fOp, fOperand->clone());
    }

private:
    Operator fOp;
    ExpressionPtr fOperand;
};

class PostfixExpr final : public Expression {
public:
    PostfixExpr(Position p, ExpressionPtr operand, Operator op)
        : Expression(Kind::kPostfix, p, &operand->type()), fOp(op), fOperand(std::move(operand)) {}
    Operator op() const { return fOp; }
    const Expression& operand() const { return *fOperand; }
    ExpressionPtr clone() const override {
        return std::make_unique<PostfixExpr>(fPosition, fOperand->clone(), fOp);
    }

private:
    Operator fOp;
    ExpressionPtr fOperand;
};

class TernaryExpr final : public Expression {
public:
    TernaryExpr(Position p, ExpressionPtr test, ExpressionPtr ifTrue, ExpressionPtr ifFalse)
        : Expression(Kind::kTernary, p, &ifTrue->type()), fTest(std::move(test)), fIfTrue(std::move(ifTrue)),
          fIfFalse(std::move(ifFalse)) {}
    const Expression& test() const { return *fTest; }
    const Expression& ifTrue() const { return *fIfTrue; }
    const Expression& ifFalse() const { return *fIfFalse; }
    ExpressionPtr clone() const override {
        return std::make_unique<TernaryExpr>(fPosition, fTest->clone(), fIfTrue->clone(), fIfFalse->clone());
    }

private:
    ExpressionPtr fTest;
    ExpressionPtr fIfTrue;
    ExpressionPtr fIfFalse;
};

// Components 0-3 pick x, y, z, w; kZero and kOne are the constant components skia allows.
class SwizzleExpr final : public Expression {
public:
    static constexpr int8_t kZero = -1;
    static constexpr int8_t kOne = -2;

    SwizzleExpr(Position p, const Type* type, ExpressionPtr base, std::vector<int8_t> components)
        : Expression(Kind::kSwizzle, p, type), fBase(std::move(base)), fComponents(std::move(components)) {}
    const Expression& base() const { return *fBase; }
    const std::vector<int8_t>& components() const { return fComponents; }
    ExpressionPtr clone() const override {
        return std::make_unique<SwizzleExpr>(fPosition, fType, fBase->clone(), fComponents);
    }

private:
    ExpressionPtr fBase;
    std::vector<int8_t> fComponents;
};

class IndexExpr final : public Expression {
public:
    IndexExpr(Position p, const Type* type, ExpressionPtr base, ExpressionPtr index)
        : Expression(Kind::kIndex, p, type), fBase(std::move(base)), fIndex(std::move(index)) {}
    const Expression& base() const { return *fBase; }
    const Expression& index() const { return *fIndex; }
    ExpressionPtr clone() const override {
        return std::make_unique<IndexExpr>(fPosition, fType, fBase->clone(), fIndex->clone());
    }

private:
    ExpressionPtr fBase;
    ExpressionPtr fIndex;
};

class FieldAccessExpr final : public Expression {
public:
    FieldAccessExpr(Position p, ExpressionPtr base, int field)
        : Expression(Kind::kFieldAccess, p, base->type().fields()[field].type), fBase(std::move(base)),
          fField(field) {}
    const Expression& base() const { return *fBase; }
    int field() const { return fField; }
    // Slots before the field within the struct.
    int slotOffset() const;
    ExpressionPtr clone() const override {
        return std::make_unique<FieldAccessExpr>(fPosition, fBase->clone(), fField);
    }

private:
    ExpressionPtr fBase;
    int fField;
};

// Every way of building a value from others: type(args).
class ConstructorExpr final : public Expression {
public:
    enum class Form : uint8_t {
        // Arguments laid end to end, components in order (float3(v.xy, 1), float2x2(a, b, c, d)).
        kCompound,
        // One scalar copied into every component of a vector.
        kSplat,
        // One scalar on the diagonal of a matrix, zero elsewhere.
        kDiagonal,
        // A matrix resized: overlapping entries kept, the rest of the identity.
        kMatrixResize,
        // The same shape with another component type (float2(int2), int(x)).
        kCast,
        kStruct,
    };

    ConstructorExpr(Position p, const Type* type, Form form, ExpressionArray args)
        : Expression(Kind::kConstructor, p, type), fForm(form), fArguments(std::move(args)) {}
    Form form() const { return fForm; }
    const ExpressionArray& arguments() const { return fArguments; }
    ExpressionPtr clone() const override;

private:
    Form fForm;
    ExpressionArray fArguments;
};

class FunctionCallExpr final : public Expression {
public:
    FunctionCallExpr(Position p, const Type* type, const FunctionDeclaration* function, ExpressionArray args)
        : Expression(Kind::kFunctionCall, p, type), fFunction(function), fArguments(std::move(args)) {}
    const FunctionDeclaration& function() const { return *fFunction; }
    const ExpressionArray& arguments() const { return fArguments; }
    ExpressionPtr clone() const override;

private:
    const FunctionDeclaration* fFunction;
    ExpressionArray fArguments;
};

enum class IntrinsicKind : uint8_t;

class IntrinsicCallExpr final : public Expression {
public:
    IntrinsicCallExpr(Position p, const Type* type, IntrinsicKind intrinsic, ExpressionArray args)
        : Expression(Kind::kIntrinsicCall, p, type), fIntrinsic(intrinsic), fArguments(std::move(args)) {}
    IntrinsicKind intrinsic() const { return fIntrinsic; }
    const ExpressionArray& arguments() const { return fArguments; }
    ExpressionPtr clone() const override;

private:
    IntrinsicKind fIntrinsic;
    ExpressionArray fArguments;
};

// child.eval(...): a shader at coordinates, a colour filter on a colour, a blender on two colours.
class ChildCallExpr final : public Expression {
public:
    ChildCallExpr(Position p, const Type* type, const Variable* child, ExpressionArray args)
        : Expression(Kind::kChildCall, p, type), fChild(child), fArguments(std::move(args)) {}
    const Variable& child() const { return *fChild; }
    const ExpressionArray& arguments() const { return fArguments; }
    ExpressionPtr clone() const override;

private:
    const Variable* fChild;
    ExpressionArray fArguments;
};

class TypeReference final : public Expression {
public:
    TypeReference(Position p, const Type* referenced, const Type* voidType)
        : Expression(Kind::kTypeReference, p, voidType), fReferenced(referenced) {}
    const Type& referenced() const { return *fReferenced; }
    ExpressionPtr clone() const override {
        return std::make_unique<TypeReference>(fPosition, fReferenced, fType);
    }

private:
    const Type* fReferenced;
};

// A function name (every overload of it), or one of the built-in functions.
class FunctionReference final : public Expression {
public:
    FunctionReference(Position p, std::string name, std::vector<const FunctionDeclaration*> overloads,
                      const Type* voidType)
        : Expression(Kind::kFunctionReference, p, voidType), fName(std::move(name)),
          fOverloads(std::move(overloads)) {}
    const std::string& name() const { return fName; }
    const std::vector<const FunctionDeclaration*>& overloads() const { return fOverloads; }
    ExpressionPtr clone() const override {
        return std::make_unique<FunctionReference>(fPosition, fName, fOverloads, fType);
    }

private:
    std::string fName;
    std::vector<const FunctionDeclaration*> fOverloads;
};

// child.eval before its arguments.
class MethodReference final : public Expression {
public:
    MethodReference(Position p, const Variable* child, const Type* voidType)
        : Expression(Kind::kMethodReference, p, voidType), fChild(child) {}
    const Variable& child() const { return *fChild; }
    ExpressionPtr clone() const override {
        return std::make_unique<MethodReference>(fPosition, fChild, fType);
    }

private:
    const Variable* fChild;
};

// A type, function or method name not (yet) called: no value. Messages name its type '<INVALID>'.
bool isIncomplete(const Expression& e);
std::string typeDisplayName(const Expression& e);

class Statement {
public:
    enum class Kind : uint8_t {
        kNop,
        kBlock,
        kVarDeclaration,
        kExpression,
        kIf,
        kFor,
        kSwitch,
        kBreak,
        kContinue,
        kReturn,
    };

    Statement(Kind kind, Position position) : fKind(kind), fPosition(position) {}
    virtual ~Statement() = default;
    Kind kind() const { return fKind; }
    Position position() const { return fPosition; }

    template <typename T> const T& as() const { return static_cast<const T&>(*this); }

private:
    Kind fKind;
    Position fPosition;
};

class NopStatement final : public Statement {
public:
    explicit NopStatement(Position p) : Statement(Kind::kNop, p) {}
};

class BlockStatement final : public Statement {
public:
    // isScope is false for the declarators of one statement (float a = 1, b = 2;), whose variables
    // live on after the block.
    BlockStatement(Position p, std::vector<StatementPtr> statements, bool isScope = true)
        : Statement(Kind::kBlock, p), fStatements(std::move(statements)), fIsScope(isScope) {}
    const std::vector<StatementPtr>& statements() const { return fStatements; }
    bool isScope() const { return fIsScope; }

private:
    std::vector<StatementPtr> fStatements;
    bool fIsScope;
};

class VarDeclaration final : public Statement {
public:
    VarDeclaration(Position p, const Variable* variable, ExpressionPtr value)
        : Statement(Kind::kVarDeclaration, p), fVariable(variable), fValue(std::move(value)) {}
    const Variable& variable() const { return *fVariable; }
    // Null when the declaration has no initial value (the variable starts at zero).
    const Expression* value() const { return fValue.get(); }

private:
    const Variable* fVariable;
    ExpressionPtr fValue;
};

class ExpressionStatement final : public Statement {
public:
    explicit ExpressionStatement(ExpressionPtr e)
        : Statement(Kind::kExpression, e->position()), fExpression(std::move(e)) {}
    const Expression& expression() const { return *fExpression; }

private:
    ExpressionPtr fExpression;
};

class IfStatement final : public Statement {
public:
    IfStatement(Position p, ExpressionPtr test, StatementPtr ifTrue, StatementPtr ifFalse)
        : Statement(Kind::kIf, p), fTest(std::move(test)), fIfTrue(std::move(ifTrue)),
          fIfFalse(std::move(ifFalse)) {}
    const Expression& test() const { return *fTest; }
    const Statement& ifTrue() const { return *fIfTrue; }
    const Statement* ifFalse() const { return fIfFalse.get(); }

private:
    ExpressionPtr fTest;
    StatementPtr fIfTrue;
    StatementPtr fIfFalse;
};

// The loops runtime effects allow run a fixed number of times, known while compiling: the index
// starts at a constant and moves by a constant step until a comparison with a constant fails.
struct LoopInfo {
    const Variable* index = nullptr;
    double start = 0;
    double step = 0;
    int count = 0;
};

class ForStatement final : public Statement {
public:
    ForStatement(Position p, StatementPtr initializer, StatementPtr body, LoopInfo info)
        : Statement(Kind::kFor, p), fInitializer(std::move(initializer)), fBody(std::move(body)),
          fInfo(info) {}
    const Statement& initializer() const { return *fInitializer; }
    const Statement& body() const { return *fBody; }
    const LoopInfo& info() const { return fInfo; }

private:
    StatementPtr fInitializer;
    StatementPtr fBody;
    LoopInfo fInfo;
};

class SwitchStatement final : public Statement {
public:
    struct Case {
        Position position;
        bool isDefault = false;
        int64_t value = 0;
        std::vector<StatementPtr> statements;
    };
    SwitchStatement(Position p, ExpressionPtr value, std::vector<Case> cases)
        : Statement(Kind::kSwitch, p), fValue(std::move(value)), fCases(std::move(cases)) {}
    const Expression& value() const { return *fValue; }
    const std::vector<Case>& cases() const { return fCases; }

private:
    ExpressionPtr fValue;
    std::vector<Case> fCases;
};

class BreakStatement final : public Statement {
public:
    explicit BreakStatement(Position p) : Statement(Kind::kBreak, p) {}
};

class ContinueStatement final : public Statement {
public:
    explicit ContinueStatement(Position p) : Statement(Kind::kContinue, p) {}
};

class ReturnStatement final : public Statement {
public:
    ReturnStatement(Position p, ExpressionPtr value)
        : Statement(Kind::kReturn, p), fValue(std::move(value)) {}
    const Expression* value() const { return fValue.get(); }

private:
    ExpressionPtr fValue;
};

struct FunctionDeclaration {
    Position position;
    std::string name;
    Modifiers modifiers;
    std::vector<const Variable*> parameters;
    const Type* returnType = nullptr;
    // Null until the body is parsed (a prototype may come first).
    std::unique_ptr<BlockStatement> body;
    bool isMain = false;
    // Calls the body makes, for the recursion check.
    std::vector<const FunctionDeclaration*> callees;

    // "float f(float x)", as messages quote a function.
    std::string description() const;
};

} // namespace skc::sksl
