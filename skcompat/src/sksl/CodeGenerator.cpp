#include "src/sksl/CodeGenerator.h"

#include "src/sksl/Analysis.h"
#include "src/sksl/ConstantFolder.h"

#include <algorithm>
#include <cstring>

namespace skc::sksl {

namespace {

// Which operand fields of an instruction name slots (bit 0 d, 1 a, 2 b, 3 c).
int slotFields(Op op) {
    constexpr int D = 1, A = 2, B = 4, C = 8;
    if (op <= Op::kXorSV) {
        return D | A | B;
    }
    switch (op) {
    case Op::kSelect:
    case Op::kMix:
    case Op::kClampF:
    case Op::kSmoothstep:
    case Op::kMulAdd:
        return D | A | B | C;
    case Op::kDot:
    case Op::kMatrixMultiply:
    case Op::kLoadIndexed:
    case Op::kStoreIndexed:
    case Op::kStoreIndexedMasked:
    case Op::kEvalBlender:
        return D | A | B;
    case Op::kZero:
        return D;
    case Op::kBranchIfNone:
    case Op::kBranchIfFalse:
        return A;
    case Op::kJump:
    case Op::kLoopInit:
    case Op::kLoopNext:
    case Op::kEnd:
        return 0;
    default:
        return D | A;
    }
}

} // namespace

std::unique_ptr<ByteCode> CodeGenerator::Generate(const ProgramIR& program) {
    CodeGenerator generator(program);
    generator.generateProgram();
    return std::move(generator.fCode);
}

CodeGenerator::CodeGenerator(const ProgramIR& program)
    : fProgram(program), fCode(std::make_unique<ByteCode>()) {}

int CodeGenerator::allocate(int n) {
    int slot = fNextSlot;
    fNextSlot += n;
    fMaxSlot = std::max(fMaxSlot, fNextSlot);
    return slot;
}

int CodeGenerator::constant(const std::vector<uint32_t>& bits) {
    auto it = fConstantRuns.find(bits);
    if (it != fConstantRuns.end()) {
        return it->second;
    }
    int slot = kConstantBase + static_cast<int>(fCode->constants.size());
    fCode->constants.insert(fCode->constants.end(), bits.begin(), bits.end());
    fConstantRuns.emplace(bits, slot);
    return slot;
}

int CodeGenerator::constantFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return this->constant({bits});
}

int CodeGenerator::constantInt(int32_t v) {
    return this->constant({static_cast<uint32_t>(v)});
}

int CodeGenerator::constantFor(const Type& scalar, double v) {
    if (scalar.isFloat()) {
        return this->constantFloat(static_cast<float>(v));
    }
    if (scalar.isBoolean()) {
        return this->constantInt(v != 0 ? -1 : 0);
    }
    return this->constantInt(static_cast<int32_t>(ConstantFolder::wrapInt(v)));
}

int CodeGenerator::emit(Op op, int n, int d, int a, int b, int c, int e) {
    fCode->code.push_back({op, static_cast<uint16_t>(n), d, a, b, c, e});
    fCode->work += fRepeats;
    return here() - 1;
}

void CodeGenerator::copy(int dest, Value v) {
    if (dest != v.slot && v.n > 0) {
        this->emit(Op::kCopy, v.n, dest, v.slot);
    }
}

void CodeGenerator::copyMasked(int dest, Value v) {
    this->emit(Op::kCopyMasked, v.n, dest, v.slot);
}

void CodeGenerator::generateProgram() {
    int uniformSlots = 0;
    for (const Variable* u : fProgram.uniforms) {
        uniformSlots += u->type->slotCount();
    }
    fCode->uniformSlot = 1;
    fCode->uniformSlotCount = uniformSlots;
    fNextSlot = fMaxSlot = 1 + uniformSlots;
    int next = fCode->uniformSlot;
    for (const Variable* u : fProgram.uniforms) {
        fVariables[u] = {next, 0};
        next += u->type->slotCount();
    }

    const FunctionDeclaration& main = *fProgram.main;
    int inputSlots = 0;
    for (const Variable* p : main.parameters) {
        inputSlots += p->type->slotCount();
    }
    fCode->inputSlot = this->allocate(std::max(inputSlots, 1));
    next = fCode->inputSlot;
    for (const Variable* p : main.parameters) {
        fVariables[p] = {next, 0};
        next += p->type->slotCount();
    }
    fCode->outputSlot = this->allocate(4);

    for (const auto& global : fProgram.globals) {
        this->genVarDeclaration(*global);
    }

    FunctionScope scope;
    scope.returnSlot = fCode->outputSlot;
    scope.returnDepth = 0;
    bool varyingReturn = this->containsVaryingReturn(*main.body, false);
    scope.bodyDepth = varyingReturn ? 1 : 0;
    if (varyingReturn) {
        scope.returnMask = this->allocate(1);
        this->copy(scope.returnMask, {ByteCode::kExecSlot, 1});
    }
    fFunctions.push_back(&scope);
    fDepth = scope.bodyDepth;
    this->genBlock(main.body->statements());
    fFunctions.pop_back();
    for (int j : scope.returnJumps) {
        this->patch(j, here());
    }
    this->emit(Op::kEnd, 0, 0);
    this->removeJumpsToNext();

    // Constants go after every other slot, now that the frame's size is known.
    fCode->constantSlot = fMaxSlot;
    fCode->slotCount = fMaxSlot + static_cast<int>(fCode->constants.size());
    for (Instruction& in : fCode->code) {
        int fields = slotFields(in.op);
        int32_t* operands[] = {&in.d, &in.a, &in.b, &in.c};
        for (int f = 0; f < 4; ++f) {
            if ((fields & (1 << f)) && *operands[f] >= kConstantBase) {
                *operands[f] = fCode->constantSlot + (*operands[f] - kConstantBase);
            }
        }
    }
}

// Returns and breaks at the end of a block jump to the instruction that follows anyway; drop those
// jumps and renumber the targets of the others.
void CodeGenerator::removeJumpsToNext() {
    std::vector<Instruction>& code = fCode->code;
    const int n = static_cast<int>(code.size());
    std::vector<int> newIndex(n + 1);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        newIndex[i] = kept;
        if (!(code[i].op == Op::kJump && code[i].d == i + 1)) {
            ++kept;
        }
    }
    newIndex[n] = kept;
    std::vector<Instruction> out;
    out.reserve(kept);
    for (int i = 0; i < n; ++i) {
        Instruction in = code[i];
        if (in.op == Op::kJump && in.d == i + 1) {
            continue;
        }
        if (in.op == Op::kJump || in.op == Op::kBranchIfNone || in.op == Op::kBranchIfFalse ||
            in.op == Op::kLoopNext) {
            in.d = newIndex[in.d];
        }
        out.push_back(in);
    }
    code = std::move(out);
}

int CodeGenerator::variableSlot(const Variable& v) {
    if (v.isConst() && v.constantValue && v.constantValue->kind() == Expression::Kind::kConstant) {
        return this->genConstant(v.constantValue->as<ConstantExpr>(), -1).slot;
    }
    return fVariables.at(&v).slot;
}

bool CodeGenerator::isUniform(const Expression& e) const {
    switch (e.kind()) {
    case Expression::Kind::kConstant:
        return true;
    case Expression::Kind::kVariableReference: {
        const Variable& v = e.as<VariableReference>().variable();
        return v.isUniform() || (v.isConst() && v.constantValue) ||
               std::find(fLoopIndices.begin(), fLoopIndices.end(), &v) != fLoopIndices.end();
    }
    case Expression::Kind::kBinary: {
        const auto& b = e.as<BinaryExpr>();
        return !isAssignment(b.op()) && this->isUniform(b.left()) && this->isUniform(b.right());
    }
    case Expression::Kind::kPrefix: {
        const auto& p = e.as<PrefixExpr>();
        return p.op() != Operator::kPlusPlus && p.op() != Operator::kMinusMinus &&
               this->isUniform(p.operand());
    }
    case Expression::Kind::kTernary: {
        const auto& t = e.as<TernaryExpr>();
        return this->isUniform(t.test()) && this->isUniform(t.ifTrue()) && this->isUniform(t.ifFalse());
    }
    case Expression::Kind::kSwizzle:
        return this->isUniform(e.as<SwizzleExpr>().base());
    case Expression::Kind::kFieldAccess:
        return this->isUniform(e.as<FieldAccessExpr>().base());
    case Expression::Kind::kIndex:
        return this->isUniform(e.as<IndexExpr>().base()) && this->isUniform(e.as<IndexExpr>().index());
    case Expression::Kind::kConstructor:
        for (const ExpressionPtr& a : e.as<ConstructorExpr>().arguments()) {
            if (!this->isUniform(*a)) {
                return false;
            }
        }
        return true;
    case Expression::Kind::kIntrinsicCall:
        for (const ExpressionPtr& a : e.as<IntrinsicCallExpr>().arguments()) {
            if (!this->isUniform(*a)) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

bool CodeGenerator::containsVaryingEscape(const Statement& s, bool loopLevel, bool varying) const {
    switch (s.kind()) {
    case Statement::Kind::kBreak:
    case Statement::Kind::kContinue:
        return loopLevel && varying;
    case Statement::Kind::kReturn:
        return true;
    case Statement::Kind::kBlock:
        for (const StatementPtr& c : s.as<BlockStatement>().statements()) {
            if (this->containsVaryingEscape(*c, loopLevel, varying)) {
                return true;
            }
        }
        return false;
    case Statement::Kind::kIf: {
        const auto& i = s.as<IfStatement>();
        bool v = varying || !this->isUniform(i.test());
        return this->containsVaryingEscape(i.ifTrue(), loopLevel, v) ||
               (i.ifFalse() && this->containsVaryingEscape(*i.ifFalse(), loopLevel, v));
    }
    case Statement::Kind::kFor: {
        auto& self = const_cast<CodeGenerator&>(*this);
        self.fLoopIndices.push_back(s.as<ForStatement>().info().index);
        bool found = this->containsVaryingEscape(s.as<ForStatement>().body(), false, varying);
        self.fLoopIndices.pop_back();
        return found;
    }
    case Statement::Kind::kSwitch:
        for (const auto& c : s.as<SwitchStatement>().cases()) {
            for (const StatementPtr& st : c.statements) {
                if (this->containsVaryingEscape(*st, false, true)) {
                    return true;
                }
            }
        }
        return false;
    default:
        return false;
    }
}

bool CodeGenerator::containsVaryingReturn(const Statement& s, bool varying) const {
    switch (s.kind()) {
    case Statement::Kind::kReturn:
        return varying;
    case Statement::Kind::kBlock:
        for (const StatementPtr& c : s.as<BlockStatement>().statements()) {
            if (this->containsVaryingReturn(*c, varying)) {
                return true;
            }
        }
        return false;
    case Statement::Kind::kIf: {
        const auto& i = s.as<IfStatement>();
        bool v = varying || !this->isUniform(i.test());
        return this->containsVaryingReturn(i.ifTrue(), v) ||
               (i.ifFalse() && this->containsVaryingReturn(*i.ifFalse(), v));
    }
    case Statement::Kind::kFor:
        // A return inside a loop leaves lanes that are still looping: always masked.
        return this->containsVaryingReturn(s.as<ForStatement>().body(), true);
    case Statement::Kind::kSwitch:
        for (const auto& c : s.as<SwitchStatement>().cases()) {
            for (const StatementPtr& st : c.statements) {
                if (this->containsVaryingReturn(*st, true)) {
                    return true;
                }
            }
        }
        return false;
    default:
        return false;
    }
}

void CodeGenerator::genStatement(const Statement& s) {
    const int mark = fNextSlot;
    switch (s.kind()) {
    case Statement::Kind::kNop:
        return;
    case Statement::Kind::kBlock: {
        const auto& b = s.as<BlockStatement>();
        this->genBlock(b.statements());
        if (!b.isScope()) {
            return;
        }
        break;
    }
    case Statement::Kind::kVarDeclaration:
        // The variable's slots outlive the statement; its initializer's temporaries do not.
        this->genVarDeclaration(s.as<VarDeclaration>());
        return;
    case Statement::Kind::kExpression:
        this->gen(s.as<ExpressionStatement>().expression());
        break;
    case Statement::Kind::kIf:
        this->genIf(s.as<IfStatement>());
        break;
    case Statement::Kind::kFor:
        this->genFor(s.as<ForStatement>());
        break;
    case Statement::Kind::kSwitch:
        this->genSwitch(s.as<SwitchStatement>());
        break;
    case Statement::Kind::kBreak:
        this->genBreak();
        break;
    case Statement::Kind::kContinue:
        this->genContinue();
        break;
    case Statement::Kind::kReturn:
        this->genReturn(s.as<ReturnStatement>());
        break;
    }
    fNextSlot = mark;
}

void CodeGenerator::genBlock(const std::vector<StatementPtr>& statements) {
    for (const StatementPtr& s : statements) {
        this->genStatement(*s);
        // Whatever follows an unconditional exit is never reached.
        Statement::Kind k = s->kind();
        if (k == Statement::Kind::kBreak || k == Statement::Kind::kContinue ||
            k == Statement::Kind::kReturn) {
            return;
        }
    }
}

void CodeGenerator::genVarDeclaration(const VarDeclaration& d) {
    const Variable& v = d.variable();
    if (v.isConst() && v.constantValue && v.constantValue->kind() == Expression::Kind::kConstant) {
        return;
    }
    int n = v.type->slotCount();
    int slot = this->allocate(n);
    fVariables[&v] = {slot, fDepth};
    int mark = fNextSlot;
    if (d.value()) {
        this->gen(*d.value(), slot);
    } else {
        this->emit(Op::kZero, n, slot);
    }
    fNextSlot = mark;
}

void CodeGenerator::restoreExec(int saved, bool escapesInside) {
    this->copy(ByteCode::kExecSlot, {saved, 1});
    if (!escapesInside) {
        return;
    }
    FunctionScope* fn = fFunctions.back();
    if (fn->returnMask >= 0) {
        this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, fn->returnMask);
    }
    if (!fLoops.empty() && fn->loopNesting > 0) {
        LoopScope* loop = fLoops.back();
        if (loop->breakMask >= 0) {
            this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, loop->breakMask);
        }
        if (loop->continueMask >= 0) {
            this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, loop->continueMask);
        }
    }
}

namespace {

bool containsEscape(const Statement& s) {
    switch (s.kind()) {
    case Statement::Kind::kBreak:
    case Statement::Kind::kContinue:
    case Statement::Kind::kReturn:
        return true;
    case Statement::Kind::kBlock:
        for (const StatementPtr& c : s.as<BlockStatement>().statements()) {
            if (containsEscape(*c)) {
                return true;
            }
        }
        return false;
    case Statement::Kind::kIf: {
        const auto& i = s.as<IfStatement>();
        return containsEscape(i.ifTrue()) || (i.ifFalse() && containsEscape(*i.ifFalse()));
    }
    case Statement::Kind::kFor:
        return containsEscape(s.as<ForStatement>().body());
    case Statement::Kind::kSwitch:
        for (const auto& c : s.as<SwitchStatement>().cases()) {
            for (const StatementPtr& st : c.statements) {
                if (containsEscape(*st)) {
                    return true;
                }
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace

// The lanes that just left are done until a point that rebuilds the mask from the saved one (the
// end of a masked branch, the next iteration, the end of the function).
void CodeGenerator::clearExec() {
    this->emit(Op::kZero, 1, ByteCode::kExecSlot);
}

void CodeGenerator::genIf(const IfStatement& s) {
    if (this->isUniform(s.test())) {
        Value c = this->gen(s.test());
        int skipTrue = this->emit(Op::kBranchIfFalse, 1, 0, c.slot);
        this->genStatement(s.ifTrue());
        if (s.ifFalse()) {
            int skipFalse = this->emit(Op::kJump, 0, 0);
            this->patch(skipTrue, here());
            this->genStatement(*s.ifFalse());
            this->patch(skipFalse, here());
        } else {
            this->patch(skipTrue, here());
        }
        return;
    }
    int cond = this->allocate(1);
    this->gen(s.test(), cond);
    int saved = this->allocate(1);
    this->copy(saved, {ByteCode::kExecSlot, 1});
    this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, saved, cond);
    bool escapes = containsEscape(s.ifTrue()) || (s.ifFalse() && containsEscape(*s.ifFalse()));
    ++fDepth;
    int skipTrue = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
    this->genStatement(s.ifTrue());
    this->patch(skipTrue, here());
    if (s.ifFalse()) {
        this->emit(Op::kNot, 1, cond, cond);
        this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, saved, cond);
        int skipFalse = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
        this->genStatement(*s.ifFalse());
        this->patch(skipFalse, here());
    }
    --fDepth;
    this->restoreExec(saved, escapes);
}

void CodeGenerator::genFor(const ForStatement& s) {
    const LoopInfo& info = s.info();
    this->genStatement(s.initializer());
    if (info.count == 0) {
        return;
    }
    FunctionScope* fn = fFunctions.back();
    fLoopIndices.push_back(info.index);
    LoopScope loop;
    bool varying = this->containsVaryingEscape(s.body(), true, false);
    loop.bodyDepth = fDepth + (varying ? 1 : 0);
    int saved = -1;
    if (varying) {
        saved = this->allocate(1);
        this->copy(saved, {ByteCode::kExecSlot, 1});
        loop.breakMask = this->allocate(1);
        this->copy(loop.breakMask, {ByteCode::kExecSlot, 1});
        loop.continueMask = this->allocate(1);
    }
    int counter = fCode->counterCount++;
    this->emit(Op::kLoopInit, 0, 0, counter, info.count);
    const double outerRepeats = fRepeats;
    fRepeats *= info.count;
    int top = here();
    int exitCheck = -1;
    if (varying) {
        this->copy(ByteCode::kExecSlot, {loop.breakMask, 1});
        if (fn->returnMask >= 0) {
            this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, fn->returnMask);
        }
        exitCheck = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
        this->copy(loop.continueMask, {ByteCode::kExecSlot, 1});
    }
    int outerDepth = fDepth;
    fDepth = loop.bodyDepth;
    fLoops.push_back(&loop);
    ++fn->loopNesting;
    this->genStatement(s.body());
    --fn->loopNesting;
    fLoops.pop_back();
    fDepth = outerDepth;
    for (int j : loop.continueJumps) {
        this->patch(j, here());
    }
    int index = fVariables.at(info.index).slot;
    const Type& indexType = *info.index->type;
    this->emit(indexType.isFloat() ? Op::kAddFVS : Op::kAddIVS, 1, index, index,
               this->constantFor(indexType, info.step));
    this->emit(Op::kLoopNext, 0, top, counter);
    fRepeats = outerRepeats;
    for (int j : loop.breakJumps) {
        this->patch(j, here());
    }
    if (exitCheck >= 0) {
        this->patch(exitCheck, here());
    }
    if (varying) {
        this->copy(ByteCode::kExecSlot, {saved, 1});
        if (fn->returnMask >= 0) {
            this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, fn->returnMask);
        }
    }
    fLoopIndices.pop_back();
}

void CodeGenerator::genSwitch(const SwitchStatement& s) {
    FunctionScope* fn = fFunctions.back();
    int value = this->allocate(1);
    this->gen(s.value(), value);
    int saved = this->allocate(1);
    this->copy(saved, {ByteCode::kExecSlot, 1});
    LoopScope scope;
    scope.isSwitch = true;
    scope.bodyDepth = fDepth + 1;
    scope.breakMask = this->allocate(1);
    this->emit(Op::kZero, 1, scope.breakMask);
    int unmatched = -1;
    int match = this->allocate(1);
    for (const auto& c : s.cases()) {
        if (c.isDefault) {
            unmatched = this->allocate(1);
            this->emit(Op::kZero, 1, unmatched);
            for (const auto& other : s.cases()) {
                if (!other.isDefault) {
                    this->emit(Op::kEqIVS, 1, match, value,
                               this->constantInt(static_cast<int32_t>(other.value)));
                    this->emit(Op::kOrVV, 1, unmatched, unmatched, match);
                }
            }
            this->emit(Op::kNot, 1, unmatched, unmatched);
        }
    }
    int outerDepth = fDepth;
    fDepth = scope.bodyDepth;
    fLoops.push_back(&scope);
    ++fn->loopNesting;
    for (const auto& c : s.cases()) {
        if (c.isDefault) {
            this->emit(Op::kAndVV, 1, match, unmatched, saved);
        } else {
            this->emit(Op::kEqIVS, 1, match, value, this->constantInt(static_cast<int32_t>(c.value)));
            this->emit(Op::kAndVV, 1, match, match, saved);
        }
        // Lanes fall into this case, or keep falling from the one before.
        this->emit(Op::kOrVV, 1, scope.breakMask, scope.breakMask, match);
        this->copy(ByteCode::kExecSlot, {scope.breakMask, 1});
        if (fn->returnMask >= 0) {
            this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, fn->returnMask);
        }
        int skip = this->emit(Op::kBranchIfNone, 1, 0, ByteCode::kExecSlot);
        int mark = fNextSlot;
        this->genBlock(c.statements);
        fNextSlot = std::max(mark, fNextSlot);
        this->patch(skip, here());
    }
    --fn->loopNesting;
    fLoops.pop_back();
    fDepth = outerDepth;
    this->copy(ByteCode::kExecSlot, {saved, 1});
    if (fn->returnMask >= 0) {
        this->emit(Op::kAndVV, 1, ByteCode::kExecSlot, ByteCode::kExecSlot, fn->returnMask);
    }
}

void CodeGenerator::genBreak() {
    LoopScope* loop = fLoops.back();
    if (!loop->isSwitch && fDepth == loop->bodyDepth && !loop->diverged) {
        loop->breakJumps.push_back(this->emit(Op::kJump, 0, 0));
        return;
    }
    int notExec = this->allocate(1);
    this->emit(Op::kNot, 1, notExec, ByteCode::kExecSlot);
    this->emit(Op::kAndVV, 1, loop->breakMask, loop->breakMask, notExec);
    this->clearExec();
    loop->diverged = true;
}

void CodeGenerator::genContinue() {
    LoopScope* loop = fLoops.back();
    if (fDepth == loop->bodyDepth && !loop->diverged) {
        loop->continueJumps.push_back(this->emit(Op::kJump, 0, 0));
        return;
    }
    int notExec = this->allocate(1);
    this->emit(Op::kNot, 1, notExec, ByteCode::kExecSlot);
    this->emit(Op::kAndVV, 1, loop->continueMask, loop->continueMask, notExec);
    this->clearExec();
    loop->diverged = true;
}

void CodeGenerator::genReturn(const ReturnStatement& s) {
    FunctionScope* fn = fFunctions.back();
    if (s.value()) {
        int n = s.value()->type().slotCount();
        if (fDepth > fn->returnDepth) {
            Value v = this->gen(*s.value());
            this->copyMasked(fn->returnSlot, {v.slot, n});
        } else {
            this->gen(*s.value(), fn->returnSlot);
        }
    }
    if (fn->loopNesting == 0 && fDepth == fn->bodyDepth && !fn->diverged) {
        fn->returnJumps.push_back(this->emit(Op::kJump, 0, 0));
        return;
    }
    int notExec = this->allocate(1);
    this->emit(Op::kNot, 1, notExec, ByteCode::kExecSlot);
    this->emit(Op::kAndVV, 1, fn->returnMask, fn->returnMask, notExec);
    this->clearExec();
    fn->diverged = true;
    for (LoopScope* loop : fLoops) {
        loop->diverged = true;
    }
}

} // namespace skc::sksl
