#include "src/sksl/Type.h"

namespace skc::sksl {

bool CoercionCost::operator<(const CoercionCost& other) const {
    if (impossible != other.impossible) {
        return !impossible;
    }
    if (narrowing != other.narrowing) {
        return narrowing < other.narrowing;
    }
    return normal < other.normal;
}

std::unique_ptr<Type> Type::MakeScalar(std::string name, NumberKind kind, int priority, bool highPrecision,
                                       bool literal) {
    std::unique_ptr<Type> t(new Type());
    t->fName = std::move(name);
    t->fKind = Kind::kScalar;
    t->fNumberKind = kind;
    t->fPriority = priority;
    t->fHighPrecision = highPrecision;
    t->fLiteral = literal;
    return t;
}

std::unique_ptr<Type> Type::MakeVector(std::string name, const Type& component, int columns) {
    std::unique_ptr<Type> t(new Type());
    t->fName = std::move(name);
    t->fKind = Kind::kVector;
    t->fNumberKind = component.fNumberKind;
    t->fComponent = &component;
    t->fColumns = columns;
    t->fPriority = component.fPriority;
    t->fHighPrecision = component.fHighPrecision;
    return t;
}

std::unique_ptr<Type> Type::MakeMatrix(std::string name, const Type& component, int columns, int rows) {
    std::unique_ptr<Type> t(new Type());
    t->fName = std::move(name);
    t->fKind = Kind::kMatrix;
    t->fNumberKind = component.fNumberKind;
    t->fComponent = &component;
    t->fColumns = columns;
    t->fRows = rows;
    t->fPriority = component.fPriority;
    t->fHighPrecision = component.fHighPrecision;
    return t;
}

std::unique_ptr<Type> Type::MakeAlias(std::string name, const Type& target) {
    std::unique_ptr<Type> t(new Type(target));
    t->fName = std::move(name);
    t->fCanonical = &target.canonical();
    return t;
}

std::unique_ptr<Type> Type::MakeArray(const Type& element, int size, const Type* canonical) {
    std::unique_ptr<Type> t(new Type());
    t->fCanonical = canonical;
    t->fName = element.name() + "[" + std::to_string(size) + "]";
    t->fKind = Kind::kArray;
    t->fNumberKind = NumberKind::kNonnumeric;
    t->fComponent = &element;
    t->fArraySize = size;
    t->fHighPrecision = element.fHighPrecision;
    return t;
}

std::unique_ptr<Type> Type::MakeStruct(Position position, std::string name, std::vector<Field> fields) {
    std::unique_ptr<Type> t(new Type());
    t->fName = std::move(name);
    t->fKind = Kind::kStruct;
    t->fPosition = position;
    t->fFields = std::move(fields);
    return t;
}

std::unique_ptr<Type> Type::MakeSpecial(std::string name, Kind kind) {
    std::unique_ptr<Type> t(new Type());
    t->fName = std::move(name);
    t->fKind = kind;
    return t;
}

std::string Type::displayName() const {
    if (fLiteral) {
        return fNumberKind == NumberKind::kFloat ? "float" : "int";
    }
    return fName;
}

int Type::slotCount() const {
    switch (fKind) {
    case Kind::kScalar:
        return 1;
    case Kind::kVector:
        return fColumns;
    case Kind::kMatrix:
        return fColumns * fRows;
    case Kind::kArray:
        return fArraySize * fComponent->slotCount();
    case Kind::kStruct: {
        int n = 0;
        for (const Field& f : fFields) {
            n += f.type->slotCount();
        }
        return n;
    }
    default:
        return 0;
    }
}

bool Type::isOrContainsArray() const {
    if (fKind == Kind::kArray) {
        return true;
    }
    for (const Field& f : fFields) {
        if (f.type->isOrContainsArray()) {
            return true;
        }
    }
    return false;
}

bool Type::containsChild() const {
    if (this->isChild()) {
        return true;
    }
    if (fKind == Kind::kArray) {
        return fComponent->containsChild();
    }
    for (const Field& f : fFields) {
        if (f.type->containsChild()) {
            return true;
        }
    }
    return false;
}

namespace {

// Bare numbers convert to the nearest type first: an int literal prefers int, then short, then
// the float types.
int literalCost(const Type& literal, const Type& to) {
    if (literal.isFloat()) {
        return to.highPrecision() ? 1 : 2;
    }
    switch (to.numberKind()) {
    case Type::NumberKind::kSigned:
        return to.highPrecision() ? 1 : 2;
    case Type::NumberKind::kUnsigned:
        return to.highPrecision() ? 3 : 4;
    default:
        return to.highPrecision() ? 5 : 6;
    }
}

} // namespace

CoercionCost Type::coercionCost(const Type& to) const {
    if (this->matches(to)) {
        return CoercionCost::Free();
    }
    if (!this->isValue() || fKind != to.fKind || fColumns != to.fColumns || fRows != to.fRows) {
        return CoercionCost::Impossible();
    }
    const Type& from = this->componentType();
    const Type& target = to.componentType();
    if (&from == &target) {
        return CoercionCost::Free();
    }
    if (target.isLiteral()) {
        // Only where bare numbers meet: an int literal joins a float literal.
        return from.isLiteral() && !from.isFloat() && target.isFloat() ? CoercionCost::Normal(1)
                                                                       : CoercionCost::Impossible();
    }
    if (from.isBoolean() || target.isBoolean()) {
        return CoercionCost::Impossible();
    }
    if (from.isLiteral()) {
        if (from.isFloat() && !target.isFloat()) {
            return CoercionCost::Impossible();
        }
        return CoercionCost::Normal(literalCost(from, target));
    }
    if (from.numberKind() != target.numberKind()) {
        return CoercionCost::Impossible();
    }
    return target.priority() > from.priority() ? CoercionCost::Normal(1) : CoercionCost::Narrowing(1);
}

} // namespace skc::sksl
