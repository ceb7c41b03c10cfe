#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 40;
constexpr int kHeight = 24;

json fill(json shader, json background = "#ffffffff") {
    return {{"width", kWidth},
            {"height", kHeight},
            {"background", std::move(background)},
            {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", std::move(shader)}}}}}}};
}

json runtime(const std::string& sksl, json uniforms = json::array(), json children = json::array()) {
    return {{"kind", "runtime"},
            {"sksl", sksl},
            {"uniforms", std::move(uniforms)},
            {"children", std::move(children)}};
}

// A program whose main(float2 p) has the given body; p runs over the 40 x 24 canvas.
json body(const std::string& statements) {
    return runtime("half4 main(float2 p) {\n" + statements + "\n}\n");
}

const json kImage = {{"kind", "image"},
                     {"image", {{"width", 16}, {"height", 12}, {"pattern", "ramp"}}},
                     {"tileX", "repeat"},
                     {"tileY", "mirror"}};

TEST(RuntimeShaderDrawTest, BuiltInFunctionsMatchTheReference) {
    const struct {
        const char* name;
        const char* statements;
    } programs[] = {
        {"trigonometry",
         "float x = p.x * 0.31 - 6; return half4(0.5 + 0.5 * sin(x), 0.5 + 0.5 * cos(x * 1.3), "
         "0.5 + 0.1 * tan(x * 0.1), 1);"},
        {"inverse-trigonometry",
         "float x = p.x / 40 * 2 - 1; return half4(asin(x) / 3.2 + 0.5, acos(x) / 3.2, "
         "atan(x * 3) / 3.2 + 0.5, atan(p.y - 12, p.x - 20) / 6.3 + 0.5);"},
        {"exponentials", "float x = p.x / 10; return half4(exp(-x), log(x + 1) / 2, pow(x / 4, 2.2), "
                         "exp2(-x) + log2(x + 1) / 8);"},
        {"roots",
         "float x = p.x / 4 + p.y; return half4(sqrt(x) / 6, inversesqrt(x + 1), sqrt(p.y / 24), 1);"},
        {"rounding", "float x = p.x / 3.7 - 5.3 + p.y / 7; return half4(fract(x), floor(x) / 10 + 0.5, "
                     "ceil(x) / 10 + 0.5, mod(x, 1.7) / 1.7);"},
        {"mod-negative", "float x = p.x - 20; return half4(mod(x, 6) / 6, mod(x, -6) / -6, mod(float2(-x), "
                         "float2(3, 7)).y / 7, 1);"},
        {"sign-abs",
         "float x = p.x - 20.5; return half4(sign(x) * 0.5 + 0.5, abs(x) / 20, abs(sign(p.y - 12.5)), 1);"},
        {"min-max-clamp", "float x = p.x / 40; return half4(min(x, 0.5), max(x, 0.3), clamp(x, 0.2, 0.7), "
                          "clamp(float2(x, p.y / 24), float2(0.1, 0.3), float2(0.9, 0.6)).y);"},
        {"mix-step-smoothstep",
         "float x = p.x / 40; float y = p.y / 24; return half4(mix(0.2, 0.9, x), "
         "step(0.5, x), smoothstep(0.2, 0.8, y), mix(float2(0), float2(1), float2(x, y)).y);"},
        {"geometry",
         "float3 a = float3(p / 40, 0.3); float3 b = float3(0.2, p.y / 24, 0.7); return half4(length(a), "
         "distance(a, b), dot(a, b), normalize(a).x);"},
        {"cross", "float3 a = float3(p.x / 40, 0.5, 0.25); float3 b = float3(0.1, p.y / 24, 0.9); "
                  "return half4(cross(a, b) * 0.5 + 0.5, 1);"},
        {"reflections", "float3 i = normalize(float3(p.x - 20, -10, p.y - 12)); float3 n = float3(0, 1, 0); "
                        "return half4(reflect(i, n).xy * 0.5 + 0.5, refract(i, n, 0.7).y * 0.5 + 0.5, "
                        "faceforward(n, i, n).y * 0.5 + 0.5);"},
        {"vector-relations",
         "float2 v = p / float2(40, 24); bool2 lt = lessThan(v, float2(0.5)); "
         "bool2 ge = greaterThanEqual(v, float2(0.3, 0.6)); return half4(any(lt) ? 1 : 0, "
         "all(ge) ? 1 : 0, float(not(lt).y), float(equal(int2(p), int2(20, 12)).x));"},
        // skia's rewrites change what NaN gives: !(a < b) is a >= b, x * 0 is 0, x == x holds.
        {"not-a-number-rewrites",
         "float z = p.x - p.x; float n = z / z; return half4(!(n < 1) ? 1 : 0, n == n ? 1 : 0, "
         "n * 0 + 0.5, !(p.x > 20) ? 1 : 0);"},
        // NaN and infinities as skia takes them: min, max and clamp drop a NaN operand, step and sign
        // count it as below, exp2 gives 0 for it and for infinities, log2 of infinity is 128.
        {"not-a-number-and-infinity-inputs",
         "float z = p.x - p.x; float n = z / z; float inf = 1 / z; return half4(min(n, 0.5) + max(0.25, n), "
         "step(n, 1.0) + step(1.0, n) - sign(n) * 0.5, exp2(n) + exp2(inf) + clamp(n, 0.1, 0.9), "
         "log2(inf) / 256 + (smoothstep(0.0, 1.0, n) + saturate(n)) * 0.25);"},
        // Outside their domains: logarithms of 0 and of negative numbers are finite, and 0 or 1 to
        // any power is itself.
        {"logarithms-and-powers-at-their-edges",
         "float z = p.x - p.x; return half4((log2(-p.x / 40 - 0.1) - 250) / 10, log(z) / -100, pow(z, 0.0) + "
         "pow(1.0, p.y) * 0.5, log2(z) / -200);"},
        // Angles with no value are NaN (stored as 0): asin and acos outside [-1, 1], atan of 0 / 0,
        // infinity / infinity or NaN.
        {"undefined-angles",
         "float x = (p.x - 20) / 10; float z = p.x - p.x; float inf = 1 / z; return half4(asin(x) * 0.3 + "
         "0.5, acos(x) * 0.3 + 0.1, atan(z, z) + atan(inf, -inf) + 0.5, atan(z / z, 1) + atan(1, z) * 0.1 + "
         "0.5);"},
        {"saturate-angles",
         "return half4(saturate(p.x / 20 - 0.5), radians(p.y * 2), degrees(p.x / 300), 1);"},
        {"matrices", "float2x2 m = float2x2(1, p.x / 40, p.y / 24, 1); float3x3 t = float3x3(2); "
                     "float2x2 r = matrixCompMult(m, m) * inverse(m); return half4(r[0] * 0.5, "
                     "(t * float3(p / 80, 0.1)).xy);"},
        {"colour-helpers",
         "half4 c = half4(p.x / 40 * 0.6, 0.3, p.y / 24 * 0.5, 0.6); half4 u = unpremul(c); "
         "return half4(toLinearSrgb(u.rgb) * 0.6, 0.6) + half4(fromLinearSrgb(u.rgb) * 0.2, 0) * 0;"},
        {"linear-srgb",
         "half3 c = half3(p.x / 40, p.y / 24, 0.5); return half4(fromLinearSrgb(toLinearSrgb(c) * 0.5), 1);"},
    };
    std::vector<DrawCase> cases;
    for (const auto& program : programs) {
        cases.push_back({program.name, fill(body(program.statements))});
    }
    DrawScript::expectMatchReference(cases);
}

TEST(RuntimeShaderDrawTest, ControlFlowMatchesTheReference) {
    const struct {
        const char* name;
        const char* sksl;
    } programs[] = {
        {"loop-break-per-pixel", "half4 main(float2 p) { float s = 0; for (int i = 0; i < 40; i++) { if "
                                 "(float(i) > p.x) break; s += 1; }"
                                 " return half4(s / 40, 0, 0, 1); }"},
        {"loop-continue", "half4 main(float2 p) { float s = 0; for (int i = 0; i < 24; i++) { if (float(i) > "
                          "p.y) continue; s += 0.04; }"
                          " return half4(s, 0.5, 0, 1); }"},
        {"nested-loops",
         "half4 main(float2 p) { float s = 0; for (int i = 0; i < 6; i++) { for (int j = 0; j < 6; j++) {"
         " if (float(j) * 7 > p.x) break; s += 0.02; } if (float(i) * 4 > p.y) break; } return half4(s, s, "
         "1, 1); }"},
        {"float-and-reverse-loops",
         "half4 main(float2 p) { float s = 0; for (float x = 0.0; x < 1.0; x += 0.125) { s += x; }"
         " for (int i = 10; i > 0; i -= 3) { s += float(i) * 0.01; } return half4(s / 5, p.x / 40, 0, 1); }"},
        {"early-returns",
         "half4 main(float2 p) { if (p.x < 10) return half4(1, 0, 0, 1); if (p.y < 8) { return half4(0, 1, "
         "0, 1); }"
         " for (int i = 0; i < 5; i++) { if (p.x < 20 + float(i) * 4) return half4(0, 0, float(i) / 5, 1); }"
         " return half4(0.5); }"},
        {"functions-out-params",
         "float split(float x, out float whole, inout float count) { whole = floor(x); count += 1; return x "
         "- whole; }"
         " half4 main(float2 p) { float w; float n = 0; float f = split(p.x / 7, w, n); split(p.y / 5, w, n);"
         " return half4(f, w / 5, n / 2, 1); }"},
        {"early-return-in-function",
         "float band(float x) { if (x < 0.3) return 0.2; else if (x < 0.6) return 0.5; return 0.9; }"
         " half4 main(float2 p) { return half4(band(p.x / 40), band(p.y / 24), band(0.5), 1); }"},
        {"switch-fallthrough",
         "half4 main(float2 p) { int k = int(p.x / 8); float r = 0; switch (k) { case 0: r = 0.1; break;"
         " case 1: r = 0.3; case 2: r += 0.3; break; case 3: return half4(0, 0, 1, 1); default: r = 1; }"
         " return half4(r, 0, 0, 1); }"},
        {"ternaries-and-logic", "half4 main(float2 p) { bool a = p.x > 20; bool b = p.y > 12; float c = a && "
                                "b ? 1 : (a || b ? 0.5 : 0);"
                                " float d = a ^^ b ? 0.7 : 0.2; return half4(c, d, !a ? 1 : 0, 1); }"},
        {"side-effects-in-branches", "half4 main(float2 p) { float n = 0; float t = p.x > 20 ? (n += 1) : (n "
                                     "-= 1); bool x = p.y > 12 && (n += 2) > 0;"
                                     " return half4(n * 0.25 + 0.25, t * 0.5 + 0.5, x ? 1 : 0, 1); }"},
        {"integers",
         "half4 main(float2 p) { int i = int(p.x) - 20; int j = int(p.y); int q = i / 3; int r = -i / 4;"
         " i *= 2; i += j; ++j; return half4(float(q) / 14 + 0.5, float(r) / 10 + 0.5, float(i + j) / 100 + "
         "0.5, 1); }"},
        {"increments", "half4 main(float2 p) { float x = p.x; float a = x++; float b = ++x; float c = x--; "
                       "float2 v = p; v++;"
                       " return half4(a / 45, b / 45, c / 45, v.y / 30); }"},
        {"swizzle-writes",
         "half4 main(float2 p) { half4 c = half4(p.x / 40, p.y / 24, 0.25, 1); c.rg = c.gr; c.b *= 2;"
         " if (p.x > 20) { c.gb = c.bg; } c.xw = half2(c.x, 1); return c.bgra; }"},
        {"rectangle-swizzles", "half4 main(float2 p) { float4 r = float4(p / 40, 0.75, 0.25); r.RB = r.BR; "
                               "return half4(r.LTR, r.B); }"},
        {"mutable-and-const-globals",
         "const float kScale = 0.5; float g = 0.1; half k = 1.0; void bump() { g += 0.2; }"
         " half4 main(float2 p) { if (p.x > 20) bump(); bump(); return half4(g, kScale * k, p.y / 24, 1); }"},
        {"structs",
         "struct Ray { float2 origin; float len; }; Ray make(float2 p) { Ray r; r.origin = p / 40; r.len = "
         "0.5; return r; }"
         " half4 main(float2 p) { Ray r = make(p); r.origin.y += 0.1; Ray s = Ray(float2(0.2), 0.3);"
         " return half4(r.origin, r == s ? 1 : r.len, 1); }"},
        {"arrays",
         "half4 main(float2 p) { float a[5]; for (int i = 0; i < 5; i++) { a[i] = float(i) * p.x / 200; }"
         " float s = 0; for (int i = 0; i < 5; i++) { s += a[4 - i] * float(i); } float4 v = float4(1, 2, 3, "
         "4);"
         " for (int i = 0; i < 4; i++) { if (float(i) * 10 < p.x) v[i] = -v[i]; }"
         " return half4(s / 2, v.x * 0.25 + 0.5, v.w * 0.1 + 0.5, 1); }"},
        {"matrix-loops", "half4 main(float2 p) { float3x3 m = float3x3(1); for (int i = 0; i < 3; i++) { for "
                         "(int j = 0; j < 3; j++) {"
                         " m[i][j] += p.x / 100 * float(i + j); } } float3 v = m * float3(0.2, p.y / 48, "
                         "0.1); float3 w = v * m;"
                         " float4x4 big = float4x4(float3x3(m)); return half4(v.x, w.y / 2, big[3][3] * 0.5, "
                         "inverse(m)[0][0] * 0.5); }"},
        {"comma-and-paren",
         "half4 main(float2 p) { float a = 1, b = 2; float c = (a += 1, b * a); (a) = 0.25;"
         " return half4(a, c / 8, p.x / 40, 1); }"},
    };
    std::vector<DrawCase> cases;
    for (const auto& program : programs) {
        cases.push_back({program.name, fill(runtime(program.sksl))});
    }
    // A return every lane takes (on a uniform) after some lanes already returned: those keep their
    // first result.
    cases.push_back(
        {"return-after-a-lane-returned",
         fill(runtime("uniform float u; float4 f(float4 a, float t) { if (t < 0.3) return a;"
                      " float4 c = a * 0.5; if (u != 0) { return float4(c.rg, 0, 1); } return c; }"
                      " half4 main(float2 p) { return half4(f(float4(0.5, 0.4, 0.3, 0.5), p.x / 40)); }",
                      {1}))});
    DrawScript::expectMatchReference(cases);
}

TEST(RuntimeShaderDrawTest, UniformsOfEveryTypeMatchTheReference) {
    // f, f2, f3, h4, m2, m3, m4 as floats, then i, i2, i4 as ints, then tint.
    json uniforms = json::array();
    for (int k = 0; k < 39; ++k) {
        uniforms.push_back(0.05 + (k % 10) * 0.09);
    }
    for (int v : {3, -2, 5, 7, 1, 2, 4}) {
        uniforms.push_back({{"int", v}});
    }
    for (double v : {0.8, 0.6, 0.4, 0.2}) {
        uniforms.push_back(v);
    }
    const std::string sksl = "uniform float f; uniform float2 f2; uniform float3 f3; uniform half4 h4;"
                             " uniform float2x2 m2; uniform float3x3 m3; uniform float4x4 m4; uniform int i;"
                             " uniform int2 i2; uniform int4 i4; layout(color) uniform half4 tint;\n"
                             "half4 main(float2 p) { float x = p.x / 40; float3 v = m3 * float3(x, f, f2.y);"
                             " float4 w = m4 * float4(f3, 1); float2 u = m2 * f2;"
                             " return half4(v.x * 0.3 + w.y * 0.2 + float(i + i2.x) * 0.05, u.y * 0.5 + h4.x,"
                             " float(i4.x + i4.w) * 0.03 + w.z * 0.1, tint.a * (p.y / 24) + 0.2); }";
    DrawScript::expectMatchReference({{"every-type", fill(runtime(sksl, uniforms))}});
}

TEST(RuntimeShaderDrawTest, UniformArraysScannedByLoopsMatchTheReference) {
    json uniforms = json::array();
    for (int i = 0; i < 32; ++i) {
        uniforms.push_back(i / 32.0);
        uniforms.push_back(1 - i / 32.0);
        uniforms.push_back((i % 5) / 5.0);
        uniforms.push_back(1);
    }
    const std::string sksl = "uniform float4 palette[32];\n"
                             "half4 main(float2 p) { float4 best = palette[0]; float d = 99;"
                             " for (int i = 0; i < 32; i++) { float e = abs(palette[i].x * 40 - p.x) + "
                             "abs(palette[i].z * 24 - p.y);"
                             " if (e < d) { d = e; best = palette[i]; } } return half4(best.rgb, 1); }";
    DrawScript::expectMatchReference({{"palette", fill(runtime(sksl, uniforms))}});
}

// The sizes the nodes' programs reach: loops of 16,256 steps per pixel, a 128-element array scanned
// 128 x 128 times, an 11 kB program and hundreds of uniforms, on an 8 x 4 canvas.
TEST(RuntimeShaderDrawTest, ProgramsAsLargeAsTheNodesWriteMatchTheReference) {
    auto small = [](json shader) {
        json scene = fill(std::move(shader));
        scene["width"] = 8;
        scene["height"] = 4;
        return scene;
    };
    json table = json::array();
    for (int i = 0; i < 128 * 4; ++i) {
        table.push_back((i % 7) / 7.0);
    }
    std::string large = "uniform float k;\n";
    for (int i = 0; i < 68; ++i) {
        large +=
            "float f" + std::to_string(i) + "(float x, float y) { float a = x * " + std::to_string(i + 2) +
            ".0 + y; float b = clamp(fract(a * 0.37) - y * 0.25, 0.0, 1.0); return mix(b, x, 0.5) * k; }\n";
    }
    large += "half4 main(float2 p) { float v = p.x / 8;\n";
    for (int i = 0; i < 68; ++i) {
        large += "    v = f" + std::to_string(i) + "(v, p.y / 4);\n";
    }
    large += "    return half4(v, fract(v * 3), p.y / 4, 1);\n}\n";
    ASSERT_GT(large.size(), 11000u);
    std::string manyUniforms;
    std::string sum;
    json values = json::array();
    for (int i = 0; i < 300; ++i) {
        manyUniforms += "uniform float u" + std::to_string(i) + ";";
        sum += " s += u" + std::to_string(i) + " * " + std::to_string(i % 3) + ";";
        values.push_back(i / 3000.0);
    }
    std::vector<DrawCase> cases = {
        {"long-loop",
         small(body("float s = 0; for (int i = 0; i < 16256; i++) { s = s * 0.999 + p.x * 0.000125; } "
                    "return half4(s, fract(s * 7), 0, 1);"))},
        {"array-scanned-square",
         small(
             runtime("uniform float4 table[128];\n"
                     "half4 main(float2 p) { float s = 0; for (int i = 0; i < 128; i++) {"
                     " for (int j = 0; j < 128; j++) { s += table[i].x * table[j].y * (p.x + p.y) * 1e-4; } }"
                     " return half4(fract(s), s / 100, 0, 1); }",
                     table))},
        {"eleven-kilobytes", small(runtime(large, {0.9}))},
        {"three-hundred-uniforms",
         small(runtime(manyUniforms + "\nhalf4 main(float2 p) { float s = 0;" + sum +
                           " return half4(fract(s * p.x / 8), s / 100, 0, 1); }",
                       values))},
    };
    DrawScript::expectMatchReference(cases);
}

TEST(RuntimeShaderDrawTest, ChildShadersMatchTheReference) {
    const json gradient = {{"kind", "linear"},
                           {"points", {{0, 0}, {30, 20}}},
                           {"colors", {"#ff0000ff", "#00ff0080", "#0000ffff"}},
                           {"tileMode", "mirror"}};
    const json linearImage = {{"kind", "image"},
                              {"image", {{"width", 16}, {"height", 12}, {"pattern", "noise-alpha"}}},
                              {"tileX", "decal"},
                              {"sampling", {{"filter", "linear"}}},
                              {"localMatrix", {1.5, 0.3, 2, -0.2, 1.2, 1, 0, 0, 1}}};
    const json blend = {{"kind", "blend"}, {"mode", "multiply"}, {"dst", gradient}, {"src", kImage}};
    // Read at positive points only: the reference's WebAssembly build rounds negative lattice
    // indices toward zero, which native skia and we do not.
    const json noise = {{"kind", "turbulence"}, {"baseFrequency", {0.09, 0.13}}, {"octaves", 3}, {"seed", 5}};
    const json sweep = {
        {"kind", "sweep"},      {"center", {12, 9}}, {"colors", {"#ff0000ff", "#00ff00ff", "#0000ff80"}},
        {"tileMode", "repeat"}, {"startAngle", 30},  {"endAngle", 200}};
    const json conical = {{"kind", "conical"}, {"start", {8, 8}}, {"startRadius", 2},
                          {"end", {20, 12}},   {"endRadius", 9},  {"colors", {"#ffff00ff", "#00ffff40"}}};
    const std::string sample2 =
        "uniform shader a; uniform shader b;\n"
        "half4 main(float2 p) { half4 x = a.eval(p * 0.5 + float2(sin(p.y * 0.3) * 3, 0));"
        " half4 y = b.eval(p.yx); return mix(x, y, p.x / 40); }";
    const json nested =
        runtime("uniform shader inner; half4 main(float2 p) { return inner.eval(p + 3).gbra; }",
                json::array(), {kImage});
    std::vector<DrawCase> cases = {
        {"image-and-gradient", fill(runtime(sample2, json::array(), {kImage, gradient}))},
        {"filtered-image-with-local-matrix", fill(runtime(sample2, json::array(), {linearImage, blend}))},
        {"colour-and-nested-runtime",
         fill(runtime(sample2, json::array(), {{{"kind", "color"}, {"color", "#33669980"}}, nested}))},
        {"sweep-and-noise", fill(runtime(sample2, json::array(), {sweep, noise}))},
        {"conical-and-blend", fill(runtime(sample2, json::array(), {conical, blend}))},
        {"nine-taps", fill(runtime("uniform shader img; half4 main(float2 p) { half4 s = half4(0);"
                                   " for (int y = -1; y <= 1; y++) { for (int x = -1; x <= 1; x++) { s += "
                                   "img.eval(p + float2(x, y)); } }"
                                   " return s / 9; }",
                                   json::array(), {kImage}))},
    };
    DrawScript::expectMatchReference(cases);
}

TEST(RuntimeShaderDrawTest, LocalMatricesShapesAndPaintAlphaMatchTheReference) {
    json shader = runtime("half4 main(float2 p) { return half4(fract(p.x / 8), fract(p.y / 6), 0.5, 1); }");
    shader["localMatrix"] = {0.8, 0.4, 3, -0.3, 1.1, -2, 0, 0, 1};
    std::vector<DrawCase> cases = {
        {"local-matrix", fill(shader)},
        {"rotated-canvas-circle",
         {{"width", kWidth},
          {"height", kHeight},
          {"background", "#ffffffff"},
          {"calls",
           {{{"call", "rotate"}, {"degrees", 20}},
            {{"call", "drawCircle"},
             {"center", {22, 8}},
             {"radius", 10.3},
             {"paint", {{"shader", shader}, {"alpha", 0.6}, {"aa", true}}}}}}},
         2,
         0,
         kAntiAliasedEdgeTolerance},
    };
    DrawScript::expectMatchReference(cases);
}

TEST(RuntimeShaderDrawTest, OutOfRangeOutputIsStoredAsTheReferenceStoresIt) {
    std::vector<DrawCase> cases = {
        {"over-alpha", fill(body("return half4(2, -1, p.x / 40, 0.5);"))},
        {"over-one", fill(body("return half4(1.5, 0.5, p.y / 24, 1.5);"), "#00000000")},
        {"not-a-number", fill(body("float z = p.x - p.x; return half4(z / z, 0.5, 0.25, 1);"))},
    };
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test
