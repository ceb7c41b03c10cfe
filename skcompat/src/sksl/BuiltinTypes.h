#pragma once

#include "src/sksl/Type.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skc::sksl {

// The language's own types, made once per process; names include the GLSL aliases (vec2, mat3...).
class BuiltinTypes {
public:
    static const BuiltinTypes& Get();

    // The type a name stands for, or null.
    const Type* find(std::string_view name) const;

    // scalar with n components (n == 1: the scalar itself); scalar must be a built-in scalar.
    const Type& vector(const Type& scalar, int n) const;
    const Type& matrix(const Type& scalar, int columns, int rows) const;

    const Type* fVoid;
    const Type* fFloat;
    const Type* fHalf;
    const Type* fInt;
    const Type* fShort;
    const Type* fUInt;
    const Type* fUShort;
    const Type* fBool;
    const Type* fFloatLiteral;
    const Type* fIntLiteral;
    const Type* fShader;
    const Type* fColorFilter;
    const Type* fBlender;

private:
    BuiltinTypes();
    const Type* add(std::unique_ptr<Type> type);
    void addVectors(const Type& scalar, const char* prefix);
    void addMatrices(const Type& scalar, const char* prefix);

    std::vector<std::unique_ptr<Type>> fOwned;
    std::unordered_map<std::string_view, const Type*> fByName;
    // [scalar][n - 1]
    std::unordered_map<const Type*, const Type*> fVectors[4];
    // [scalar][columns - 2][rows - 2]
    std::unordered_map<const Type*, const Type*> fMatrices[3][3];
};

} // namespace skc::sksl
