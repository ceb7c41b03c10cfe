#include "core/scene/ShaderProgram.h"

#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kRed = "half4 main(float2 p) { return half4(1, 0, 0, 1); }";

TEST(ShaderProgram, CompilesOnlyWhenTheSourceChanges) {
    orrery::ShaderProgram program;
    EXPECT_EQ(program.effect(), nullptr);
    EXPECT_TRUE(program.errorText().isEmpty());

    program.setCode(kRed);
    ASSERT_NE(program.effect(), nullptr);
    EXPECT_TRUE(program.errorText().isEmpty());
    const SkRuntimeEffect* compiled = program.effect().get();
    program.setCode(std::string(kRed));
    EXPECT_EQ(program.effect().get(), compiled);

    program.setCode("half4 main(float2 p) { return undefinedName; }");
    EXPECT_EQ(program.effect(), nullptr);
    EXPECT_FALSE(program.errorText().isEmpty());

    program.setCode(kRed);
    EXPECT_NE(program.effect(), nullptr);
    EXPECT_TRUE(program.errorText().isEmpty());

    // An empty source is a change like any other: it has no main.
    program.setCode("");
    EXPECT_EQ(program.effect(), nullptr);
    EXPECT_FALSE(program.errorText().isEmpty());
    EXPECT_STREQ(program.code().c_str(), "");
}

} // namespace
