#include "src/sksl/Analysis.h"

namespace skc::sksl::Analysis {

namespace {

// The variable an assignment target ultimately stores into.
const Variable* targetVariable(const Expression& e) {
    switch (e.kind()) {
    case Expression::Kind::kVariableReference:
        return &e.as<VariableReference>().variable();
    case Expression::Kind::kSwizzle:
        return targetVariable(e.as<SwizzleExpr>().base());
    case Expression::Kind::kIndex:
        return targetVariable(e.as<IndexExpr>().base());
    case Expression::Kind::kFieldAccess:
        return targetVariable(e.as<FieldAccessExpr>().base());
    default:
        return nullptr;
    }
}

template <typename Visit> bool anyChild(const Expression& e, Visit visit) {
    switch (e.kind()) {
    case Expression::Kind::kBinary:
        return visit(e.as<BinaryExpr>().left()) || visit(e.as<BinaryExpr>().right());
    case Expression::Kind::kPrefix:
        return visit(e.as<PrefixExpr>().operand());
    case Expression::Kind::kPostfix:
        return visit(e.as<PostfixExpr>().operand());
    case Expression::Kind::kTernary: {
        const auto& t = e.as<TernaryExpr>();
        return visit(t.test()) || visit(t.ifTrue()) || visit(t.ifFalse());
    }
    case Expression::Kind::kSwizzle:
        return visit(e.as<SwizzleExpr>().base());
    case Expression::Kind::kIndex:
        return visit(e.as<IndexExpr>().base()) || visit(e.as<IndexExpr>().index());
    case Expression::Kind::kFieldAccess:
        return visit(e.as<FieldAccessExpr>().base());
    case Expression::Kind::kConstructor:
        for (const ExpressionPtr& a : e.as<ConstructorExpr>().arguments()) {
            if (visit(*a)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kFunctionCall:
        for (const ExpressionPtr& a : e.as<FunctionCallExpr>().arguments()) {
            if (visit(*a)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kIntrinsicCall:
        for (const ExpressionPtr& a : e.as<IntrinsicCallExpr>().arguments()) {
            if (visit(*a)) {
                return true;
            }
        }
        return false;
    case Expression::Kind::kChildCall:
        for (const ExpressionPtr& a : e.as<ChildCallExpr>().arguments()) {
            if (visit(*a)) {
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

template <typename Visit> bool anyStatement(const Statement& s, Visit visitStatement) {
    switch (s.kind()) {
    case Statement::Kind::kBlock:
        for (const StatementPtr& c : s.as<BlockStatement>().statements()) {
            if (visitStatement(*c)) {
                return true;
            }
        }
        return false;
    case Statement::Kind::kIf: {
        const auto& i = s.as<IfStatement>();
        return visitStatement(i.ifTrue()) || (i.ifFalse() && visitStatement(*i.ifFalse()));
    }
    case Statement::Kind::kFor:
        return visitStatement(s.as<ForStatement>().initializer()) ||
               visitStatement(s.as<ForStatement>().body());
    case Statement::Kind::kSwitch:
        for (const auto& c : s.as<SwitchStatement>().cases()) {
            for (const StatementPtr& st : c.statements) {
                if (visitStatement(*st)) {
                    return true;
                }
            }
        }
        return false;
    default:
        return false;
    }
}

bool functionHasSideEffects(const FunctionDeclaration& f, int depth);

bool expressionHasSideEffects(const Expression& e, int depth) {
    switch (e.kind()) {
    case Expression::Kind::kBinary:
        if (isAssignment(e.as<BinaryExpr>().op())) {
            return true;
        }
        break;
    case Expression::Kind::kPrefix:
        if (e.as<PrefixExpr>().op() == Operator::kPlusPlus ||
            e.as<PrefixExpr>().op() == Operator::kMinusMinus) {
            return true;
        }
        break;
    case Expression::Kind::kPostfix:
        return true;
    case Expression::Kind::kFunctionCall:
        if (functionHasSideEffects(e.as<FunctionCallExpr>().function(), depth + 1)) {
            return true;
        }
        break;
    default:
        break;
    }
    return anyChild(e, [depth](const Expression& c) { return expressionHasSideEffects(c, depth); });
}

bool statementWritesGlobal(const Statement& s, int depth);

bool expressionWritesGlobal(const Expression& e, int depth) {
    auto writesGlobalTarget = [](const Expression& target) {
        const Variable* v = targetVariable(target);
        return v && v->storage == Variable::Storage::kGlobal;
    };
    switch (e.kind()) {
    case Expression::Kind::kBinary:
        if (isAssignment(e.as<BinaryExpr>().op()) && writesGlobalTarget(e.as<BinaryExpr>().left())) {
            return true;
        }
        break;
    case Expression::Kind::kPrefix:
        if ((e.as<PrefixExpr>().op() == Operator::kPlusPlus ||
             e.as<PrefixExpr>().op() == Operator::kMinusMinus) &&
            writesGlobalTarget(e.as<PrefixExpr>().operand())) {
            return true;
        }
        break;
    case Expression::Kind::kPostfix:
        if (writesGlobalTarget(e.as<PostfixExpr>().operand())) {
            return true;
        }
        break;
    case Expression::Kind::kFunctionCall: {
        const auto& call = e.as<FunctionCallExpr>();
        for (size_t i = 0; i < call.arguments().size(); ++i) {
            if (call.function().parameters[i]->isOut() && writesGlobalTarget(*call.arguments()[i])) {
                return true;
            }
        }
        if (call.function().body && depth < 64 && statementWritesGlobal(*call.function().body, depth + 1)) {
            return true;
        }
        break;
    }
    default:
        break;
    }
    return anyChild(e, [depth](const Expression& c) { return expressionWritesGlobal(c, depth); });
}

bool statementWritesGlobal(const Statement& s, int depth) {
    switch (s.kind()) {
    case Statement::Kind::kExpression:
        return expressionWritesGlobal(s.as<ExpressionStatement>().expression(), depth);
    case Statement::Kind::kVarDeclaration:
        return s.as<VarDeclaration>().value() &&
               expressionWritesGlobal(*s.as<VarDeclaration>().value(), depth);
    case Statement::Kind::kReturn:
        return s.as<ReturnStatement>().value() &&
               expressionWritesGlobal(*s.as<ReturnStatement>().value(), depth);
    case Statement::Kind::kIf:
        if (expressionWritesGlobal(s.as<IfStatement>().test(), depth)) {
            return true;
        }
        break;
    case Statement::Kind::kSwitch:
        if (expressionWritesGlobal(s.as<SwitchStatement>().value(), depth)) {
            return true;
        }
        break;
    default:
        break;
    }
    return anyStatement(s, [depth](const Statement& c) { return statementWritesGlobal(c, depth); });
}

bool functionHasSideEffects(const FunctionDeclaration& f, int depth) {
    for (const Variable* p : f.parameters) {
        if (p->isOut()) {
            return true;
        }
    }
    return f.body && depth < 64 && statementWritesGlobal(*f.body, depth);
}

// Returns on all paths when entered from case index `from` (falling through later cases).
bool switchCaseReturns(const SwitchStatement& s, size_t from) {
    for (size_t c = from; c < s.cases().size(); ++c) {
        for (const StatementPtr& st : s.cases()[c].statements) {
            if (st->kind() == Statement::Kind::kBreak) {
                return false;
            }
            if (returnsOnAllPaths(*st)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool writesVariable(const Expression& e, const Variable& v) {
    switch (e.kind()) {
    case Expression::Kind::kBinary:
        if (isAssignment(e.as<BinaryExpr>().op()) && targetVariable(e.as<BinaryExpr>().left()) == &v) {
            return true;
        }
        break;
    case Expression::Kind::kPrefix:
        if ((e.as<PrefixExpr>().op() == Operator::kPlusPlus ||
             e.as<PrefixExpr>().op() == Operator::kMinusMinus) &&
            targetVariable(e.as<PrefixExpr>().operand()) == &v) {
            return true;
        }
        break;
    case Expression::Kind::kPostfix:
        if (targetVariable(e.as<PostfixExpr>().operand()) == &v) {
            return true;
        }
        break;
    case Expression::Kind::kFunctionCall: {
        const auto& call = e.as<FunctionCallExpr>();
        for (size_t i = 0; i < call.arguments().size(); ++i) {
            if (call.function().parameters[i]->isOut() && targetVariable(*call.arguments()[i]) == &v) {
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return anyChild(e, [&v](const Expression& c) { return writesVariable(c, v); });
}

bool writesVariable(const Statement& s, const Variable& v) {
    switch (s.kind()) {
    case Statement::Kind::kExpression:
        return writesVariable(s.as<ExpressionStatement>().expression(), v);
    case Statement::Kind::kVarDeclaration:
        return s.as<VarDeclaration>().value() && writesVariable(*s.as<VarDeclaration>().value(), v);
    case Statement::Kind::kReturn:
        return s.as<ReturnStatement>().value() && writesVariable(*s.as<ReturnStatement>().value(), v);
    case Statement::Kind::kIf:
        if (writesVariable(s.as<IfStatement>().test(), v)) {
            return true;
        }
        break;
    case Statement::Kind::kSwitch:
        if (writesVariable(s.as<SwitchStatement>().value(), v)) {
            return true;
        }
        break;
    default:
        break;
    }
    return anyStatement(s, [&v](const Statement& c) { return writesVariable(c, v); });
}

bool returnsOnAllPaths(const Statement& s) {
    switch (s.kind()) {
    case Statement::Kind::kReturn:
        return true;
    case Statement::Kind::kBlock:
        for (const StatementPtr& c : s.as<BlockStatement>().statements()) {
            if (c->kind() == Statement::Kind::kBreak || c->kind() == Statement::Kind::kContinue) {
                return false;
            }
            if (returnsOnAllPaths(*c)) {
                return true;
            }
        }
        return false;
    case Statement::Kind::kIf: {
        const auto& i = s.as<IfStatement>();
        return i.ifFalse() && returnsOnAllPaths(i.ifTrue()) && returnsOnAllPaths(*i.ifFalse());
    }
    case Statement::Kind::kFor: {
        const auto& f = s.as<ForStatement>();
        return f.info().count > 0 && !hasLoopEscape(f.body()) && returnsOnAllPaths(f.body());
    }
    case Statement::Kind::kSwitch: {
        const auto& sw = s.as<SwitchStatement>();
        bool hasDefault = false;
        for (size_t c = 0; c < sw.cases().size(); ++c) {
            hasDefault = hasDefault || sw.cases()[c].isDefault;
            if (!switchCaseReturns(sw, c)) {
                return false;
            }
        }
        return hasDefault;
    }
    default:
        return false;
    }
}

bool hasLoopEscape(const Statement& s) {
    switch (s.kind()) {
    case Statement::Kind::kBreak:
    case Statement::Kind::kContinue:
        return true;
    case Statement::Kind::kFor:
        // Its own breaks and continues stay inside it.
        return false;
    case Statement::Kind::kSwitch:
        // A break in a switch leaves the switch; continues are not allowed there.
        return false;
    default:
        return anyStatement(s, [](const Statement& c) { return hasLoopEscape(c); });
    }
}

bool hasSideEffects(const Expression& e) {
    return expressionHasSideEffects(e, 0);
}

} // namespace skc::sksl::Analysis
