#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 40;
constexpr int kHeight = 24;

json fill(json shader) {
    return {{"width", kWidth},
            {"height", kHeight},
            {"background", "#ffffffff"},
            {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", std::move(shader)}}}}}}};
}

json runtime(const std::string& sksl, json uniforms = json::array(), json children = json::array()) {
    return {{"kind", "runtime"},
            {"sksl", sksl},
            {"uniforms", std::move(uniforms)},
            {"children", std::move(children)}};
}

TEST(RuntimeShaderDrawTest, ProgramsMatchTheReference) {
    std::vector<DrawCase> cases = {
        {"coords", fill(runtime("half4 main(float2 p) { return half4(p.x / 40, p.y / 24, 0.5, 1); }"))},
    };
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test
