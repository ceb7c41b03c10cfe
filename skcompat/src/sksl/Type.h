#pragma once

#include "src/sksl/Position.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skc::sksl {

// What converting a value of one type to another costs, for overload resolution: impossible
// conversions lose to narrowing ones (float to half), which lose to widening ones.
struct CoercionCost {
    bool impossible = false;
    int narrowing = 0;
    int normal = 0;

    static CoercionCost Free() { return {}; }
    static CoercionCost Normal(int cost) { return {false, 0, cost}; }
    static CoercionCost Narrowing(int cost) { return {false, cost, 0}; }
    static CoercionCost Impossible() { return {true, 0, 0}; }

    bool isPossible() const { return !impossible; }
    CoercionCost operator+(const CoercionCost& other) const {
        return {impossible || other.impossible, narrowing + other.narrowing, normal + other.normal};
    }
    bool operator<(const CoercionCost& other) const;
};

// An SkSL type: scalars, vectors, matrices, arrays, structs, the child types and void. Built-in
// types live as long as the process; arrays and structs belong to the program that made them.
class Type {
public:
    enum class Kind : uint8_t {
        kVoid,
        kScalar,
        kVector,
        kMatrix,
        kArray,
        kStruct,
        kShader,
        kColorFilter,
        kBlender,
        // Names the language knows but runtime effects may not use (uint, 2x3 matrices...).
        kUnsupported,
        // GPU resources (samplers, textures...): types in expressions, parameters and fields, but no
        // variable or value may have them.
        kOpaque,
    };
    enum class NumberKind : uint8_t { kFloat, kSigned, kUnsigned, kBoolean, kNonnumeric };

    struct Field {
        Position position;
        std::string name;
        const Type* type;
    };

    // Scalars: component is null. The literal types ($intLiteral, $floatLiteral) are the types of
    // bare numbers, which convert to any matching scalar.
    static std::unique_ptr<Type> MakeScalar(std::string name, NumberKind kind, int priority,
                                            bool highPrecision, bool literal);
    static std::unique_ptr<Type> MakeVector(std::string name, const Type& component, int columns);
    static std::unique_ptr<Type> MakeMatrix(std::string name, const Type& component, int columns, int rows);
    // canonical: the same array of the element's canonical type, when the element is an alias.
    static std::unique_ptr<Type> MakeArray(const Type& element, int size, const Type* canonical = nullptr);
    // Another name for a vector or matrix type (vec2 for float2): messages use its name, while it
    // behaves as its target in every other way.
    static std::unique_ptr<Type> MakeAlias(std::string name, const Type& target);
    static std::unique_ptr<Type> MakeStruct(Position position, std::string name, std::vector<Field> fields);
    static std::unique_ptr<Type> MakeSpecial(std::string name, Kind kind);

    const std::string& name() const { return fName; }
    // The type an alias stands for; any other type itself.
    const Type& canonical() const { return fCanonical ? *fCanonical : *this; }
    // The same type, perhaps under another name.
    bool matches(const Type& other) const { return &this->canonical() == &other.canonical(); }
    // How messages spell the type: literal types as the type they stand for.
    std::string displayName() const;
    Kind kind() const { return fKind; }
    NumberKind numberKind() const { return fNumberKind; }

    bool isVoid() const { return fKind == Kind::kVoid; }
    bool isScalar() const { return fKind == Kind::kScalar; }
    bool isVector() const { return fKind == Kind::kVector; }
    bool isMatrix() const { return fKind == Kind::kMatrix; }
    bool isArray() const { return fKind == Kind::kArray; }
    bool isStruct() const { return fKind == Kind::kStruct; }
    bool isChild() const {
        return fKind == Kind::kShader || fKind == Kind::kColorFilter || fKind == Kind::kBlender;
    }
    bool isLiteral() const { return fLiteral; }
    bool isNumber() const {
        return fNumberKind == NumberKind::kFloat || fNumberKind == NumberKind::kSigned ||
               fNumberKind == NumberKind::kUnsigned;
    }
    bool isFloat() const { return fNumberKind == NumberKind::kFloat; }
    bool isSigned() const { return fNumberKind == NumberKind::kSigned; }
    bool isInteger() const {
        return fNumberKind == NumberKind::kSigned || fNumberKind == NumberKind::kUnsigned;
    }
    bool isBoolean() const { return fNumberKind == NumberKind::kBoolean; }
    // Scalars, vectors and matrices.
    bool isValue() const { return isScalar() || isVector() || isMatrix(); }
    bool highPrecision() const { return fHighPrecision; }
    int priority() const { return fPriority; }

    // The scalar of a vector or matrix, the scalar itself, or an array's element type.
    const Type& componentType() const { return fComponent ? *fComponent : *this; }
    // Vectors: the component count; matrices: the columns; scalars 1.
    int columns() const { return fColumns; }
    // Matrices: the rows; everything else 1.
    int rows() const { return fRows; }
    int arraySize() const { return fArraySize; }
    const std::vector<Field>& fields() const { return fFields; }
    Position position() const { return fPosition; }

    // 32-bit values the type occupies.
    int slotCount() const;
    // True for arrays and structs holding arrays, which cannot be assigned or compared.
    bool isOrContainsArray() const;
    bool containsChild() const;

    CoercionCost coercionCost(const Type& to) const;
    bool canCoerceTo(const Type& to) const { return coercionCost(to).isPossible(); }

private:
    Type() = default;

    std::string fName;
    const Type* fCanonical = nullptr;
    Kind fKind = Kind::kVoid;
    NumberKind fNumberKind = NumberKind::kNonnumeric;
    const Type* fComponent = nullptr;
    int fColumns = 1;
    int fRows = 1;
    int fArraySize = 0;
    int fPriority = 0;
    bool fHighPrecision = false;
    bool fLiteral = false;
    Position fPosition;
    std::vector<Field> fFields;
};

} // namespace skc::sksl
