#pragma once

#include "src/sksl/ByteCode.h"
#include "src/sksl/ProgramIR.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace skc::sksl {

// Turns a checked program into bytecode for the evaluator. Every call is inlined. Control flow
// that differs between lanes runs both ways under execution masks, skipping a branch no lane
// takes; control flow that every lane shares (conditions on uniforms, constants and loop indices)
// jumps.
class CodeGenerator {
public:
    static std::unique_ptr<ByteCode> Generate(const ProgramIR& program);

private:
    explicit CodeGenerator(const ProgramIR& program);

    // A run of n consecutive slots holding a value.
    struct Value {
        int slot = 0;
        int n = 0;
    };
    // Where an assignment stores: slots[i] is where component i goes; when indexSlot is set the slots
    // are relative to element 0 of an array of `count` elements `stride` slots apart, chosen at run
    // time by lane 0 of indexSlot.
    struct LValue {
        std::vector<int> slots;
        int depth = 0;
        int indexSlot = -1;
        int arrayBase = 0;
        int stride = 0;
        int count = 0;
    };
    struct VariableSlots {
        int slot;
        int depth;
    };
    struct FunctionScope {
        int returnSlot = -1;
        int returnDepth = 0;
        int returnMask = -1;
        int bodyDepth = 0;
        int loopNesting = 0;
        bool diverged = false;
        std::vector<int> returnJumps;
    };
    struct LoopScope {
        bool isSwitch = false;
        int breakMask = -1;
        int continueMask = -1;
        int bodyDepth = 0;
        bool diverged = false;
        std::vector<int> breakJumps;
        std::vector<int> continueJumps;
    };

    void generateProgram();
    void removeJumpsToNext();

    // Slots.
    int allocate(int n);
    int constant(const std::vector<uint32_t>& bits);
    int constantFloat(float v);
    int constantInt(int32_t v);
    int constantFor(const Type& scalar, double v);
    int variableSlot(const Variable& v);

    // Instructions.
    int emit(Op op, int n, int d, int a = 0, int b = 0, int c = 0, int e = 0);
    int here() const { return static_cast<int>(fCode->code.size()); }
    void patch(int instruction, int target) { fCode->code[instruction].d = target; }
    void emitBinary(Op vv, Value d, Value a, Value b);
    void copy(int dest, Value v);
    void copyMasked(int dest, Value v);

    // Expressions. With dest set, the value ends up in dest's slots.
    Value gen(const Expression& e, int dest = -1);
    Value into(int dest, Value v);
    Value materialize(Value v);
    Value genBinary(const BinaryExpr& b, int dest);
    Value genArithmetic(const Type& resultType, const Type& leftType, Operator op, Value l, Value r,
                        int dest);
    Value genComparison(const Type& operandType, Operator op, Value l, Value r, int dest);
    Value genLogical(const BinaryExpr& b, int dest);
    Value genAssignment(const BinaryExpr& b, int dest);
    Value genPrefix(const PrefixExpr& p, int dest);
    Value genPostfix(const PostfixExpr& p, int dest);
    Value genTernary(const TernaryExpr& t, int dest);
    Value genSwizzle(const SwizzleExpr& s, int dest);
    Value genIndex(const IndexExpr& i, int dest);
    Value genConstructor(const ConstructorExpr& c, int dest);
    Value genCast(Value v, const Type& from, const Type& to, int dest);
    Value genFunctionCall(const FunctionCallExpr& call, int dest);
    Value genIntrinsic(const IntrinsicCallExpr& call, int dest);
    Value genChildCall(const ChildCallExpr& call, int dest);
    Value genConstant(const ConstantExpr& c, int dest);

    LValue lvalue(const Expression& e);
    Value load(const LValue& lv);
    void store(const LValue& lv, Value v);

    // Statements.
    void genStatement(const Statement& s);
    void genBlock(const std::vector<StatementPtr>& statements);
    void genVarDeclaration(const VarDeclaration& d);
    void genIf(const IfStatement& s);
    void genFor(const ForStatement& s);
    void genSwitch(const SwitchStatement& s);
    void genBreak();
    void genContinue();
    void genReturn(const ReturnStatement& s);
    // After masked code that may have cleared lanes for good, rebuild the execution mask from a
    // saved one and the masks of returns, breaks and continues in force.
    void restoreExec(int saved, bool escapesInside);
    void clearExec();

    bool isUniform(const Expression& e) const;
    bool containsVaryingEscape(const Statement& s, bool loopLevel, bool varying) const;
    bool containsVaryingReturn(const Statement& s, bool varying) const;

    const ProgramIR& fProgram;
    std::unique_ptr<ByteCode> fCode;
    int fNextSlot = 0;
    int fMaxSlot = 0;
    std::map<std::vector<uint32_t>, int> fConstantRuns;
    std::unordered_map<const Variable*, VariableSlots> fVariables;
    std::vector<const Variable*> fLoopIndices;
    int fDepth = 0;
    // How many times the instructions being emitted run: the product of their loops' counts.
    double fRepeats = 1;
    std::vector<FunctionScope*> fFunctions;
    std::vector<LoopScope*> fLoops;
    // Constant slots are numbered from here until the frame layout is known.
    static constexpr int kConstantBase = 1 << 24;
};

} // namespace skc::sksl
