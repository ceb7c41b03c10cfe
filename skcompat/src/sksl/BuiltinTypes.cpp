#include "src/sksl/BuiltinTypes.h"

namespace skc::sksl {

const BuiltinTypes& BuiltinTypes::Get() {
    static const BuiltinTypes types;
    return types;
}

const Type* BuiltinTypes::add(std::unique_ptr<Type> type) {
    const Type* t = type.get();
    fOwned.push_back(std::move(type));
    fByName.emplace(t->name(), t);
    return t;
}

void BuiltinTypes::addVectors(const Type& scalar, const char* prefix) {
    fVectors[0][&scalar] = &scalar;
    for (int n = 2; n <= 4; ++n) {
        fVectors[n - 1][&scalar] = this->add(Type::MakeVector(prefix + std::to_string(n), scalar, n));
    }
}

void BuiltinTypes::addMatrices(const Type& scalar, const char* prefix) {
    for (int c = 2; c <= 4; ++c) {
        for (int r = 2; r <= 4; ++r) {
            std::string name = prefix + std::to_string(c) + "x" + std::to_string(r);
            const Type* m = c == r ? this->add(Type::MakeMatrix(name, scalar, c, r))
                                   // Only square matrices exist in runtime effects.
                                   : this->add(Type::MakeSpecial(name, Type::Kind::kUnsupported));
            fMatrices[c - 2][r - 2][&scalar] = m;
        }
    }
}

BuiltinTypes::BuiltinTypes() {
    using NK = Type::NumberKind;
    fVoid = this->add(Type::MakeSpecial("void", Type::Kind::kVoid));
    fFloat = this->add(Type::MakeScalar("float", NK::kFloat, 10, true, false));
    fHalf = this->add(Type::MakeScalar("half", NK::kFloat, 9, false, false));
    fInt = this->add(Type::MakeScalar("int", NK::kSigned, 7, true, false));
    fShort = this->add(Type::MakeScalar("short", NK::kSigned, 6, false, false));
    fBool = this->add(Type::MakeScalar("bool", NK::kBoolean, 0, true, false));
    fFloatLiteral = this->add(Type::MakeScalar("$floatLiteral", NK::kFloat, 8, true, true));
    fIntLiteral = this->add(Type::MakeScalar("$intLiteral", NK::kSigned, 5, true, true));
    fShader = this->add(Type::MakeSpecial("shader", Type::Kind::kShader));
    fColorFilter = this->add(Type::MakeSpecial("colorFilter", Type::Kind::kColorFilter));
    fBlender = this->add(Type::MakeSpecial("blender", Type::Kind::kBlender));

    this->addVectors(*fFloat, "float");
    this->addVectors(*fHalf, "half");
    this->addVectors(*fInt, "int");
    this->addVectors(*fShort, "short");
    this->addVectors(*fBool, "bool");
    this->addMatrices(*fFloat, "float");
    this->addMatrices(*fHalf, "half");

    // Unsigned types and the GPU-only ones parse as types but are refused in runtime effects.
    for (const char* name : {"uint", "ushort", "uint2", "uint3", "uint4", "ushort2", "ushort3", "ushort4",
                             "uvec2", "uvec3", "uvec4"}) {
        const Type* t = this->add(Type::MakeSpecial(name, Type::Kind::kUnsupported));
        if (std::string_view(name) == "uint") {
            fUInt = t;
        } else if (std::string_view(name) == "ushort") {
            fUShort = t;
        }
    }
    for (const char* name :
         {"sampler2D", "sampler", "texture2D", "samplerExternalOES", "sampler2DRect", "subpassInput",
          "subpassInputMS", "readonlyTexture2D", "writeonlyTexture2D", "atomicUint", "atomic_uint"}) {
        this->add(Type::MakeSpecial(name, Type::Kind::kOpaque));
    }

    // GLSL spellings name the same types.
    const std::pair<const char*, const char*> aliases[] = {
        {"vec2", "float2"},     {"vec3", "float3"},     {"vec4", "float4"},     {"ivec2", "int2"},
        {"ivec3", "int3"},      {"ivec4", "int4"},      {"bvec2", "bool2"},     {"bvec3", "bool3"},
        {"bvec4", "bool4"},     {"mat2", "float2x2"},   {"mat3", "float3x3"},   {"mat4", "float4x4"},
        {"mat2x2", "float2x2"}, {"mat3x3", "float3x3"}, {"mat4x4", "float4x4"}, {"mat2x3", "float2x3"},
        {"mat2x4", "float2x4"}, {"mat3x2", "float3x2"}, {"mat3x4", "float3x4"}, {"mat4x2", "float4x2"},
        {"mat4x3", "float4x3"},
    };
    for (const auto& [alias, target] : aliases) {
        const Type* t = fByName.at(target);
        if (t->kind() == Type::Kind::kUnsupported) {
            fByName.emplace(alias, t);
        } else {
            this->add(Type::MakeAlias(alias, *t));
        }
    }
}

const Type* BuiltinTypes::find(std::string_view name) const {
    auto it = fByName.find(name);
    return it == fByName.end() ? nullptr : it->second;
}

const Type& BuiltinTypes::vector(const Type& scalar, int n) const {
    const Type& base = scalar.isLiteral() ? (scalar.isFloat() ? *fFloat : *fInt) : scalar;
    return *fVectors[n - 1].at(&base);
}

const Type& BuiltinTypes::matrix(const Type& scalar, int columns, int rows) const {
    const Type& base = scalar.isLiteral() ? *fFloat : scalar;
    return *fMatrices[columns - 2][rows - 2].at(&base);
}

} // namespace skc::sksl
