#include "tests/support/SkRef.h"

#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;
using Type = SkRuntimeEffect::Uniform::Type;

// Offsets and sizes follow declaration order, packed without padding, as the reference lays
// them out; each uniform's type, count and flags are ours to check.
TEST(RuntimeEffectReflectionTest, UniformsMatchTheReferenceLayout) {
    const std::string sksl =
        "uniform float f; uniform half h; uniform float2 f2; uniform half3 h3; uniform float4 f4;"
        " uniform float2x2 m2[2]; uniform half3x3 h33; uniform float4x4 m4;"
        " uniform int i; uniform int2 i2; uniform int3 i3[3]; uniform int4 i4;"
        " layout(color) uniform half4 color; uniform float4 palette[128]; uniform float last;\n"
        "uniform shader s; uniform colorFilter cf; uniform blender b;\n"
        "half4 main(float2 p) { return half4(1); }";
    const json answer = skref({{{"op", "runtimeEffect"}, {"sksl", sksl}}})[0];
    const auto [effect, errorText] = SkRuntimeEffect::MakeForShader(SkString(sksl));
    ASSERT_TRUE(effect) << errorText.c_str();
    const json& reference = answer.at("uniforms");
    ASSERT_EQ(effect->uniforms().size(), reference.size());
    EXPECT_EQ(effect->uniformSize(), answer.at("floatCount").get<size_t>() * 4);
    for (size_t i = 0; i < reference.size(); ++i) {
        const SkRuntimeEffect::Uniform& u = effect->uniforms()[i];
        SCOPED_TRACE(std::string(u.name));
        EXPECT_EQ(u.name, reference[i].at("name").get<std::string>());
        EXPECT_EQ(u.offset, reference[i].at("slot").get<size_t>() * 4);
        EXPECT_EQ(u.sizeInBytes(),
                  reference[i].at("columns").get<size_t>() * reference[i].at("rows").get<size_t>() * 4);
        EXPECT_EQ(u.type >= Type::kInt, reference[i].at("isInteger").get<bool>());
    }

    const struct {
        const char* name;
        Type type;
        int count;
        uint32_t flags;
        size_t size;
    } expected[] = {
        {"f", Type::kFloat, 1, 0, 4},
        {"h", Type::kFloat, 1, SkRuntimeEffect::Uniform::kHalfPrecision_Flag, 4},
        {"f2", Type::kFloat2, 1, 0, 8},
        {"h3", Type::kFloat3, 1, SkRuntimeEffect::Uniform::kHalfPrecision_Flag, 12},
        {"f4", Type::kFloat4, 1, 0, 16},
        {"m2", Type::kFloat2x2, 2, SkRuntimeEffect::Uniform::kArray_Flag, 32},
        {"h33", Type::kFloat3x3, 1, SkRuntimeEffect::Uniform::kHalfPrecision_Flag, 36},
        {"m4", Type::kFloat4x4, 1, 0, 64},
        {"i", Type::kInt, 1, 0, 4},
        {"i2", Type::kInt2, 1, 0, 8},
        {"i3", Type::kInt3, 3, SkRuntimeEffect::Uniform::kArray_Flag, 36},
        {"i4", Type::kInt4, 1, 0, 16},
        {"color", Type::kFloat4, 1,
         SkRuntimeEffect::Uniform::kColor_Flag | SkRuntimeEffect::Uniform::kHalfPrecision_Flag, 16},
        {"palette", Type::kFloat4, 128, SkRuntimeEffect::Uniform::kArray_Flag, 2048},
        {"last", Type::kFloat, 1, 0, 4},
    };
    const uint32_t checked = SkRuntimeEffect::Uniform::kArray_Flag | SkRuntimeEffect::Uniform::kColor_Flag |
                             SkRuntimeEffect::Uniform::kHalfPrecision_Flag;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const SkRuntimeEffect::Uniform* u = effect->findUniform(e.name);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->type, e.type);
        EXPECT_EQ(u->count, e.count);
        EXPECT_EQ(u->flags & checked, e.flags);
        EXPECT_EQ(u->sizeInBytes(), e.size);
    }
    EXPECT_EQ(effect->findUniform("F"), nullptr);

    ASSERT_EQ(effect->children().size(), 3u);
    const struct {
        const char* name;
        SkRuntimeEffect::Child::Type type;
    } children[] = {{"s", SkRuntimeEffect::Child::Type::kShader},
                    {"cf", SkRuntimeEffect::Child::Type::kColorFilter},
                    {"b", SkRuntimeEffect::Child::Type::kBlender}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(effect->children()[i].name, children[i].name);
        EXPECT_EQ(effect->children()[i].type, children[i].type);
        EXPECT_EQ(effect->children()[i].index, i);
        EXPECT_EQ(effect->findChild(children[i].name), &effect->children()[i]);
    }
}

// A block of the wrong size or children that do not fit the program make nothing.
TEST(RuntimeEffectReflectionTest, MakersRefuseBlocksAndChildrenThatDoNotFit) {
    auto [effect, errorText] = SkRuntimeEffect::MakeForShader(
        SkString("uniform float2 a; uniform shader s; half4 main(float2 p) { return s.eval(p) * a.x; }"));
    ASSERT_TRUE(effect) << errorText.c_str();
    ASSERT_EQ(effect->uniformSize(), 8u);
    sk_sp<SkShader> child = SkShaders::Color(SK_ColorRED);
    sk_sp<SkShader> children[] = {child, child};
    EXPECT_TRUE(effect->makeShader(SkData::MakeUninitialized(8), children, 1, nullptr, false));
    EXPECT_FALSE(effect->makeShader(SkData::MakeUninitialized(4), children, 1, nullptr, false));
    EXPECT_FALSE(effect->makeShader(nullptr, children, 1, nullptr, false));
    EXPECT_FALSE(effect->makeShader(SkData::MakeUninitialized(8), children, 2, nullptr, false));
    EXPECT_FALSE(effect->makeShader(SkData::MakeUninitialized(8), children, 0, nullptr, false));
    // A null child is allowed; it draws nothing.
    sk_sp<SkShader> none[] = {nullptr};
    EXPECT_TRUE(effect->makeShader(SkData::MakeUninitialized(8), none, 1, nullptr, false));
    // A shader program makes no blender or colour filter, and the reverse.
    EXPECT_FALSE(effect->makeBlender(SkData::MakeUninitialized(8)));
    EXPECT_FALSE(effect->makeColorFilter(SkData::MakeUninitialized(8)));

    auto [plain, plainError] =
        SkRuntimeEffect::MakeForShader(SkString("half4 main(float2 p) { return half4(1); }"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->makeShader(nullptr, nullptr, 0, nullptr, false));
    EXPECT_TRUE(plain->makeShader(SkData::MakeEmpty(), nullptr, 0, nullptr, true));
    EXPECT_FALSE(plain->makeShader(SkData::MakeUninitialized(4), nullptr, 0, nullptr, false));

    // A colour filter where a shader child belongs.
    auto [blender, blenderError] = SkRuntimeEffect::MakeForBlender(
        SkString("uniform shader s; half4 main(half4 src, half4 dst) { return s.eval(float2(0)) + src; }"));
    ASSERT_TRUE(blender) << blenderError.c_str();
    const SkRuntimeEffect::ChildPtr shaderChild[] = {SkRuntimeEffect::ChildPtr(child)};
    const SkRuntimeEffect::ChildPtr blenderChild[] = {
        SkRuntimeEffect::ChildPtr(SkBlender::Mode(SkBlendMode::kSrc))};
    EXPECT_TRUE(blender->makeBlender(nullptr, shaderChild));
    EXPECT_FALSE(blender->makeBlender(nullptr, blenderChild));
}

} // namespace
} // namespace orrery::test
