#include "tests/support/SkRef.h"

#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

SkRuntimeEffect::Result compile(const std::string& kind, const std::string& sksl) {
    if (kind == "blender") {
        return SkRuntimeEffect::MakeForBlender(SkString(sksl));
    }
    if (kind == "colorFilter") {
        return SkRuntimeEffect::MakeForColorFilter(SkString(sksl));
    }
    return SkRuntimeEffect::MakeForShader(SkString(sksl));
}

std::string inMain(const std::string& statements) {
    return "half4 main(float2 p) { " + statements + " return half4(1); }";
}

// Programs skia refuses, each with the mistake it reports first. The whole error text (lines,
// carets, count) is compared with the reference's.
TEST(RuntimeEffectCompileTest, FailingProgramsGiveTheReferenceErrorText) {
    const struct {
        const char* kind;
        std::string sksl;
    } programs[] = {
        {"shader", ""},
        {"shader", "half4 f(float2 p) { return half4(1); }"},
        {"shader", "half4 main(float2 p) { return half4(1) }"},
        {"shader", inMain("float x = 1; x = y;")},
        {"shader", inMain("float2x3 a = float2x3(1);")},
        {"shader", inMain("uint a = 1;")},
        {"shader", inMain("int a = 5 % 3;")},
        {"shader", inMain("int a = 5 & 3; a <<= 1;")},
        {"shader", inMain("float a = sinh(1.0); float b = round(a);")},
        {"shader", inMain("do { } while (false);")},
        {"shader", inMain("while (true) {}")},
        {"shader", inMain("discard;")},
        {"shader", inMain("float a[3]; int i = 1; a[i] = 1;")},
        {"shader", inMain("float[3] b = float[3](1, 2, 3);")},
        {"shader", "half4 main(float2 p) { float s = 0; for (int i = 0; i < 100000; i++) { s += 1; } return "
                   "half4(s); }"},
        {"shader", "half4 main(float2 p) { for (int i = 0; i < 10; i++) { i = 3; } return half4(1); }"},
        {"shader", "half4 main(float2 p) { int n = 4; for (int i = 0; i < n; i++) {} return half4(1); }"},
        {"shader", "half4 main(float2 p) { for (;;) {} return half4(1); }"},
        {"shader", "half4 main(float2 p) { for (int i = 0; 3 > i; i++) {} return half4(1); }"},
        {"shader", "half4 main(float2 p) { for (int i = 0; i < 3; i *= 2) {} return half4(1); }"},
        {"shader", "half4 main(float2 p) { for (int i = 0; i < 3; i--) {} return half4(1); }"},
        {"shader", "half4 main(float2 p) { for (int i = int(p.x); i < 3; i++) {} return half4(1); }"},
        {"shader", "half4 main() { return half4(1); }"},
        {"shader", "half3 main(float2 p) { return half3(1); }"},
        {"shader", "half4 main(float2 p, float2 q) { return half4(1); }"},
        {"blender", "half4 main(half4 src) { return src; }"},
        {"blender", "half4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform shader s; half4 main(float2 p) { return s.eval(p, p); }"},
        {"shader", "uniform colorFilter c; half4 main(float2 p) { return c.eval(p); }"},
        {"shader", "uniform shader s; half4 main(float2 p) { shader t = s; return half4(1); }"},
        {"shader", "uniform shader s; half4 main(float2 p) { return s.foo(p); }"},
        {"shader", "uniform shader s; half4 main(float2 p) { return s.eval; }"},
        {"shader", inMain("int i = 1; float f = i;")},
        {"shader", inMain("int i = 1; int a = max(i, 2);")},
        {"shader", inMain("int a = clamp(1, 0, 2);")},
        {"shader", inMain("int2 a = abs(int2(-1)) + sign(int2(1));")},
        {"shader", inMain("float2 a = float2(1, 2, 3);")},
        {"shader", inMain("float2 a = float2(float3(1));")},
        {"shader", inMain("float3x3 m = float3x3(float2x2(1), 1);")},
        {"shader", inMain("float a = 1e40;")},
        {"shader", inMain("int c = 3000000000;")},
        {"shader", inMain("int a = 099;")},
        {"shader", inMain("float a = 1.0f;")},
        {"shader", inMain("bool b = 1;")},
        {"shader", inMain("half4 c = half4(1); c.xx = float2(1); float x = c.xg;")},
        {"shader", inMain("float4 c; float x = c.xyzwx;")},
        {"shader", inMain("float a; float a;")},
        {"shader", inMain("const float a = 1; a = 2;")},
        {"shader", "uniform float u; half4 main(float2 p) { u = 1; return half4(1); }"},
        {"shader", inMain("float2 a = float2(1) * float3(1);")},
        {"shader", inMain("float a = -true; bool b = !1;")},
        {"shader", inMain("float a = true ? 1 : float2(1);")},
        {"shader", inMain("int a = 5 / 0;")},
        {"shader", inMain("float x[2]; float y = x[2];")},
        {"shader", inMain("float x = 1; if (x > 0) float y = 2;")},
        {"shader", inMain("const float c = p.x;")},
        {"shader", "uniform float u; float g = u; half4 main(float2 p) { return half4(g); }"},
        {"shader", "struct S { float a; }; uniform S u; half4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform bool b; half4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(color) uniform float c; half4 main(float2 p) { return half4(c); }"},
        {"shader",
         "float f(float x) { if (x > 0) return 1; } half4 main(float2 p) { return half4(f(p.x)); }"},
        {"shader", "float g(float x); float f(float x) { return g(x); } float g(float x) { return f(x); }"
                   " half4 main(float2 p) { return half4(f(p.x)); }"},
        {"shader", "float f(float x); half4 main(float2 p) { return half4(f(p.x)); }"},
        {"shader", "float f(float x) { return x; } half f(float x) { return x; } half4 main(float2 p) { "
                   "return half4(1); }"},
        {"shader", "float f(float x) { return x; } half4 main(float2 p) { return half4(f(1, 2)); }"},
        {"shader", "void f() { return 1; } half4 main(float2 p) { return half4(1); }"},
        {"shader", inMain("break;")},
        {"shader", inMain("int x = 1; switch (x) { case 1: case 1: break; }")},
        {"shader", "#define X 1\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "half4 main(float2 p) { return half4(1); }\n#version 100\n"},
        {"shader", "half4 main(float2 p) { return half4(1); } @"},
        {"shader", inMain("float class = 1;")},
        {"shader", "half4 main(float2 p) {\n\tfloat x = 1;\n\tx = y;\n  return half4(1);\n}"},
        {"shader",
         "half4 main(float2 p) { float a = 1;                                                         "
         "                                               a = yyyyyyyyy; return half4(1); }"},
        {"shader", "half4 main(float2 p) {\n  float a = 1;\n  if (a > 0) return half4(1);\n}\n"},
        {"shader", "half4 main(float2 p) { float x = 1 "},
        {"shader", "half4 main(float2 p) { float x = 1; /* never closed"},
        // Read past, recovered from, checked late: as skia does.
        {"shader", inMain("float3 n = normalize(float3(p.x  100, 1));")},
        {"shader", inMain("float x = (p.x; float y = 1;")},
        {"shader", inMain("float x = p[0; float y = 1;")},
        {"shader", inMain("float x = p[];")},
        {"shader", inMain("float x = p.; float y = 1;")},
        {"shader", inMain("float2 c = p; c. += 1;")},
        {"shader", inMain("float x = p. xc;")},
        {"shader", inMain("float2 q = p.xb;")},
        {"shader", "half4 main(half4 src, half4 dst) { half a = src.src; return src; }"},
        {"shader", inMain("for (int i  0; i < 4; i++) {}")},
        {"shader",
         "float f() { return 1; } ;\nfloat g() { return y; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", inMain("float x[];")},
        {"shader", "float f(float a[]) { return 1; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "struct S { float a[]; };\nhalf4 main(float2 p) { return half4(x); }"},
        {"shader", "uniform Light { float x; } l;\nhalf4 main(float2 p) { return half4(x); }"},
        {"shader", "Light { float x; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "struct S { float x; } float;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "half4 main[float2 fragCoord) { return half4(1); }"},
        {"shader", "float float time;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "struct float2 { float x; };\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "half4 main(void p) { return half4(1); }"},
        {"shader", "float f(float int) { return 1; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform half4 dot;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "float dot(float a, float b) { return a; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout() uniform half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(location) uniform half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(location=x) uniform half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(color color) uniform half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(wgsl) uniform half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform layout(color) half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "layout(color) half4 c;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", inMain("highp half x = 1;")},
        {"shader", inMain("highp x = 1;")},
        {"shader", "in shader child;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "uniform in float x;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "half4 main(float2 p) { return; x; }"},
        {"shader", "void f() { return 1; return 2; }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader",
         "float f(float x) { if (x > 0) return half4(1); }\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", inMain("half4 c; c = half3(1);")},
        {"shader", inMain("float = 1;")},
        {"shader", inMain("for (int k = 0; k + 2; ++k) {}")},
        {"shader", inMain("float2 v = float2(float2, 1);")},
        {"shader", inMain("float x = abs(float);")},
        {"shader", inMain("float x = float.x;")},
        {"shader", inMain("float x = abs[0];")},
        {"shader",
         "struct S { float a; float b; };\nhalf4 main(float2 p) { S s = S(1, float); return half4(1); }"},
        {"shader", inMain("bool b = any();")},
        {"shader", inMain("half3 c = toLinearSrgb(p);")},
        {"shader", inMain("float x = floatBitsToInt(p.x);")},
        {"shader", inMain("float x = round(p.x);")},
        {"shader", inMain("float x = unpackHalf2x16(p);")},
        {"shader", inMain("float x = sample;")},
        {"shader", inMain("float x = sample(p).x;")},
        {"shader", inMain("sampler2D s;")},
        {"shader", inMain("float x = sampler2D(1);")},
        {"shader", inMain("float x = clamp(p.x, sampler2D, 1);")},
        {"shader", inMain("float textureCube = 1;")},
        {"shader", "1e int mode;\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", inMain("float x = 0x;")},
        {"shader",
         "const float k = 1;\nconst float k = 2.0 * k;\nhalf4 main(float2 p) { return half4(k * k); }"},
        {"shader", inMain("int x = 0x7fffff0000000000 * 3 + int(1e30) / 2;")},
        // Type aliases keep their names; identity swizzles and constant conditions are their operand.
        {"shader", "half4 main(float2 p) { vec2 a = p; float x = p + a; return half4(1); }"},
        {"shader", "half4 main(float2 p) { vec2 a = p; float x = a.xy; return half4(1); }"},
        {"shader", "half4 main(float2 p) { vec2 a = p; float x = (a += 1); return half4(1); }"},
        {"shader", inMain("float3 c = mat3(p.x, p.y, 0.5);")},
        {"shader", inMain("float x = float(float4(1)); int i = int(p);")},
        {"shader", inMain("float x = true ? p : p;")},
        {"shader", inMain("float x[3]; x = 1;")},
        {"shader", "#version 100 es\nhalf4 main(float2 p) { return half4(1); }"},
        {"shader", "#version 110\nhalf4 main(float2 p) { return half4(1); }"},
        // Children are not passed on: the function is not declared, and its body reads no child.
        {"shader", "uniform shader s;\nhalf4 f(float x, shader t) { return t.eval(float2(0)); }\n"
                   "half4 main(float2 p) { return f(1, s); }"},
        {"shader", "half4 f(inout shader t, colorFilter c); half4 main(float2 p) { return half4(1); }"},
        {"blender", "half4 f(blender b) { return half4(1); } half4 main(half4 s, half4 d) { return s; }"},
        // Non-constant indices are reported after the other checks, the first in each function,
        // and only in a program without other errors.
        {"shader", inMain("float a[2]; int i = 0; float x = a[i]; float z = w;")},
        {"shader", "float f(float x) { return f(x); }\n"
                   "half4 main(float2 p) { float a[2]; int i = 0; return half4(a[i] + f(1)); }"},
        {"shader",
         "float g(float2 v, int i) { return v[i] + v[i]; }\nfloat h(float2 v, int i) { return v[i]; }\n"
         "half4 main(float2 p) { return half4(g(p, 0) + h(p, 1)); }"},
        // Integers out of range are reported and read on, wrapped to 32 bits; an index is checked
        // against its array first.
        {"shader", inMain("int a = 0xFFFFFFFF; int b = a;")},
        {"shader", "const int k = 3000000000;\nhalf4 main(float2 p) { int a[k]; return half4(1); }"},
        {"shader", inMain("float a[2]; float b = a[3000000000];")},
        {"shader", "half4 main(const float2 p) { return half4(1); }"},
        {"blender", "half4 main(half4 s, const half4 d) { return s; }"},
        {"shader", "half4 main(float2 p) { if (p.x > 0) { return main(p) * 0.5; } return half4(1); }"},
        // A definition reads its parameters under the names its prototype gave them.
        {"shader",
         "float f(float); float f(float x) { return x; } half4 main(float2 p) { return half4(f(1)); }"},
        {"shader", inMain("float4 r = float4(1); float2 a = r.Lx; float b = p.B;")},
        // A loop's body block shares the scope of the loop's variable.
        {"shader",
         "half4 main(float2 p) {\n for (int i = 0; i < 3; i++) { float i = 2; }\n return half4(1); }"},
    };
    json queries = json::array();
    for (const auto& p : programs) {
        queries.push_back({{"op", "runtimeEffect"}, {"kind", p.kind}, {"sksl", p.sksl}});
    }
    const json answers = skref(queries);
    ASSERT_EQ(answers.size(), std::size(programs));
    for (size_t i = 0; i < std::size(programs); ++i) {
        SCOPED_TRACE(programs[i].sksl);
        ASSERT_TRUE(answers[i].contains("errorText")) << answers[i].dump();
        const auto [effect, errorText] = compile(programs[i].kind, programs[i].sksl);
        EXPECT_FALSE(effect);
        EXPECT_EQ(std::string(errorText.c_str()), answers[i]["errorText"].get<std::string>());
    }
}

std::string repeat(const std::string& piece, int count, const std::string& separator = "") {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += (i ? separator : "") + piece;
    }
    return out;
}

// skia stops parsing past 50 levels of nesting. Each construct at the deepest nesting that parses,
// then one level deeper, whose error is compared with the reference's.
TEST(RuntimeEffectCompileTest, NestingPastTheReferenceLimitFailsWhereItFails) {
    const struct {
        const char* name;
        int deepest;
        std::string (*program)(int);
    } constructs[] = {
        {"additions", 49,
         [](int n) {
             return "half4 main(float2 p) {\nfloat a = 1;\nfloat b = " + repeat("a", n, " + ") +
                    ";\nreturn half4(b);\n}";
         }},
        {"products-in-sums", 48,
         [](int n) { return inMain("float a = 1; float b = " + repeat("a * a", n, " + ") + ";"); }},
        {"parentheses", 48,
         [](int n) {
             return inMain("float a = 1; float b = " + repeat("(", n) + "a" + repeat(")", n) + ";");
         }},
        {"negations", 48,
         [](int n) { return inMain("float a = 1; float b = " + repeat("-", n, " ") + " a;"); }},
        {"blocks", 24,
         [](int n) {
             return "half4 main(float2 p) {\nfloat a = 1;\n" + repeat("{ ", n) + "\n" + repeat("} ", n) +
                    "\nreturn half4(a);\n}";
         }},
        {"calls", 24,
         [](int n) {
             return inMain("float a = 1; float b = " + repeat("abs(", n) + "a" + repeat(")", n) + ";");
         }},
        {"swizzles", 46,
         [](int n) { return inMain("float2 a = float2(1); float b = a" + repeat(".xy", n) + ".x;"); }},
        {"indices", 47,
         [](int n) { return inMain("float b[2]; b[0] = 1; float a = b[" + repeat("0", n, "+") + "];"); }},
        {"conditionals", 48,
         [](int n) { return inMain("float a = 1; float b = " + repeat("a > 0 ? a : ", n) + "a;"); }},
        {"assignments", 48, [](int n) { return inMain("float a = 1; " + repeat("a", n, " = ") + " = 1;"); }},
        {"sequence", 47, [](int n) { return inMain("float a = 1; a = (" + repeat("a", n, ", ") + ");"); }},
        {"ifs", 47, [](int n) { return inMain("float a = 1; " + repeat("if (a > 0) ", n) + "a = 2;"); }},
        {"else-ifs", 44,
         [](int n) {
             return inMain("float a = 1; if (a > 0) { a = 1; } " + repeat("else if (a > 1) { a = 2; } ", n));
         }},
        {"loops-with-blocks", 15,
         [](int n) {
             return inMain("float a = 1; " + repeat("for (int i = 0; i < 1; i++) { ", n) + "a = 2; " +
                           repeat("} ", n));
         }},
        {"switches", 47,
         [](int n) {
             return inMain("float a = 1; int k = 0; " + repeat("switch (k) { case 0: ", n) + "a = 2;" +
                           repeat("}", n));
         }},
        {"global-initializer", 50,
         [](int n) {
             return "float g = " + repeat("1.0", n + 1, " + ") +
                    ";\nhalf4 main(float2 p) { return half4(g); }";
         }},
    };
    json queries = json::array();
    for (const auto& c : constructs) {
        for (int n : {c.deepest, c.deepest + 1}) {
            queries.push_back({{"op", "runtimeEffect"}, {"kind", "shader"}, {"sksl", c.program(n)}});
        }
    }
    const json answers = skref(queries);
    ASSERT_EQ(answers.size(), 2 * std::size(constructs));
    for (size_t i = 0; i < std::size(constructs); ++i) {
        SCOPED_TRACE(constructs[i].name);
        const json& deepest = answers[2 * i];
        const json& deeper = answers[2 * i + 1];
        ASSERT_FALSE(deepest.contains("errorText")) << deepest.dump();
        ASSERT_TRUE(deeper.contains("errorText")) << deeper.dump();
        EXPECT_TRUE(compile("shader", constructs[i].program(constructs[i].deepest)).effect);
        const auto [effect, errorText] = compile("shader", constructs[i].program(constructs[i].deepest + 1));
        EXPECT_FALSE(effect);
        EXPECT_EQ(std::string(errorText.c_str()), deeper["errorText"].get<std::string>());
    }
}

// skia bounds what a struct, an array, a function's parameters and locals, and the globals hold to
// 100,000 values; the programs at the bound compile, those past it fail with the reference's text.
// Program-wide checks (sizes of globals, undefined functions, recursion) run only on programs
// without errors so far.
TEST(RuntimeEffectCompileTest, SizesPastTheReferenceBoundsFailAsTheyFail) {
    const std::string main = "half4 main(float2 p) { return half4(1); }";
    const std::vector<std::string> fitting = {
        "half4 main(float2 p) { float a[99997]; return half4(1); }",
        "half4 main(float2 p) { float4x4 a[6249]; return half4(1); }",
        "uniform float u[50000];\nfloat g[49999];\n" + main,
        "struct S { float a[99999]; };\n" + main,
        "uniform shader s;\nuniform float u[99999];\n" + main,
        "float f(float a[99999]) { return a[0]; }\n" + main,
    };
    const std::vector<std::string> failing = {
        "half4 main(float2 p) {\n  float a[2147483647];\n  return half4(1);\n}",
        "half4 main(float2 p) {\n  float b, a[100001];\n  return half4(1);\n}",
        "half4 main(float2 p) {\n  float4 a[25001];\n  return half4(1);\n}",
        "half4 main(float2 p) {\n  float x = float[100001](1)[0];\n  return half4(x);\n}",
        "float f(float a[100001]) { return 1; }\n" + main,
        "struct S { float a[100001]; };\n" + main,
        "uniform float u[100001];\n" + main,
        "half4 main(float2 p) {\n  float a[50000], b[50000];\n  float c;\n  return half4(1);\n}",
        "half4 main(float2 p) {\n  float a[99997];\n  const float k = 1;\n  return half4(1);\n}",
        "half4 main(float2 p) {\n  for (int i = 0; i < 1; i++) { float a[99997]; }\n  return half4(1);\n}",
        "float f(float a[99999], float b) {\n  float c = x;\n  return 1;\n}\n" + main,
        "float f() { float a[99999]; float b; }\n" + main,
        "uniform float u[99998];\nuniform float v;\nconst float w = 1;\n" + main,
        "float g[50000], h[50000];\n" + main,
        "struct S {\n  float4 a[20000];\n  float4 b[20000];\n};\nhalf4 main(float2 p) {\n  S s;\n  return "
        "half4(1);\n}",
        "struct S { float4 a[25000]; };\nhalf4 main(float2 p) {\n  S s[2];\n  return half4(1);\n}",
        "uniform float u[99999];\nuniform float v;\nhalf4 main(float2 p) { return half4(x); }",
        "uniform float u[99999];\nuniform float v;\nhalf4 f(float2 p) { return half4(1); }",
        "uniform float u[99999];\nuniform float v;\nhalf4 main(float2 p) { float a[99998]; return half4(1); "
        "}",
        "float g();\nhalf4 main(float2 p) { return half4(g()); }\nuniform float u[99999];\nuniform float "
        "v;\n",
        "uniform float u[99999];\nuniform float v;\nfloat f(float x) { return f(x); }\n"
        "half4 main(float2 p) { return half4(f(1)); }",
        "float f(float x);\nhalf4 main(float2 p) { float y = q; return half4(f(1)); }",
        "float f(float x);\nfloat g(float x) { return g(x); }\nhalf4 main(float2 p) { return half4(f(g(1))); "
        "}",
    };
    json queries = json::array();
    for (const std::string& sksl : fitting) {
        queries.push_back({{"op", "runtimeEffect"}, {"kind", "shader"}, {"sksl", sksl}});
    }
    for (const std::string& sksl : failing) {
        queries.push_back({{"op", "runtimeEffect"}, {"kind", "shader"}, {"sksl", sksl}});
    }
    const json answers = skref(queries);
    ASSERT_EQ(answers.size(), fitting.size() + failing.size());
    for (size_t i = 0; i < fitting.size(); ++i) {
        SCOPED_TRACE(fitting[i]);
        EXPECT_FALSE(answers[i].contains("errorText")) << answers[i].dump();
        EXPECT_TRUE(compile("shader", fitting[i]).effect);
    }
    for (size_t i = 0; i < failing.size(); ++i) {
        SCOPED_TRACE(failing[i]);
        const json& answer = answers[fitting.size() + i];
        ASSERT_TRUE(answer.contains("errorText")) << answer.dump();
        const auto [effect, errorText] = compile("shader", failing[i]);
        EXPECT_FALSE(effect);
        EXPECT_EQ(std::string(errorText.c_str()), answer["errorText"].get<std::string>());
    }
}

// Colour filters have no reference; their main has its own form.
TEST(RuntimeEffectCompileTest, ColorFilterMainMustTakeAndReturnAColor) {
    const struct {
        std::string sksl;
        std::string firstLine;
    } cases[] = {
        {"half4 main(float2 p) { return half4(1); }",
         "error: 1: 'main' parameter must be 'vec4', 'float4', or 'half4'"},
        {"half3 main(half4 c) { return c.rgb; }",
         "error: 1: 'main' must return: 'vec4', 'float4', or 'half4'"},
        {"half4 f(half4 c) { return c; }", "missing 'main' function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sksl);
        const auto [effect, errorText] = SkRuntimeEffect::MakeForColorFilter(SkString(c.sksl));
        EXPECT_FALSE(effect);
        std::string text(errorText.c_str());
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    }
    EXPECT_TRUE(
        SkRuntimeEffect::MakeForColorFilter(SkString("half4 main(half4 c) { return c.bgra; }")).effect);
    EXPECT_TRUE(SkRuntimeEffect::MakeForColorFilter(SkString("vec4 main(float4 c) { return c; }")).effect);
}

// The Orrery programs' older spellings: sample(child, p) and a child named input.
TEST(RuntimeEffectCompileTest, OlderSpellingsCompile) {
    for (const char* sksl : {
             "uniform shader input; half4 main(float2 p) { return sample(input, p); }",
             "uniform shader input; half4 main(float2 p) { return input.eval(p) + sample(input, p * 2); }",
             "uniform colorFilter cf; uniform blender b; half4 main(float2 p) {"
             " return sample(b, sample(cf, half4(1)), half4(0)); }",
             "half4 main(float2 p) { float sample = 1; return half4(sample); }",
         }) {
        SCOPED_TRACE(sksl);
        const auto [effect, errorText] = SkRuntimeEffect::MakeForShader(SkString(sksl));
        EXPECT_TRUE(effect) << errorText.c_str();
    }
    const auto [effect, errorText] = SkRuntimeEffect::MakeForShader(
        SkString("uniform shader s; half4 main(float2 p) { return sample(s, p.x); }"));
    EXPECT_FALSE(effect);
    EXPECT_EQ(std::string(errorText.c_str()).substr(0, 47),
              "error: 1: no match for shader::eval(float)\nunif");
}

} // namespace
} // namespace orrery::test
