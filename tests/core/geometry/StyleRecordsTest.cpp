#include "core/geometry/Stroke.h"

#include "include/core/SkShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Counts live shader objects, so a test sees whether copies share a shader or duplicate it.
struct CountedShader : SkShader {
    static inline int alive = 0;
    CountedShader() { ++alive; }
    ~CountedShader() override { --alive; }
    const char* getTypeName() const override { return "CountedShader"; }
};

TEST(StyleRecords, CopiesShareShadersAndDuplicateLists) {
    sk_sp<SkShader> shader = sk_make_sp<CountedShader>();
    VectorFill fill;
    fill.shaders.resize(2);
    fill.shaders[0].shader = shader;
    fill.shaders[1].shader = shader;
    auto copy = std::make_unique<VectorFill>(fill);
    EXPECT_EQ(copy->shaders.size(), 2u);
    EXPECT_EQ(copy->shaders[0].shader.get(), shader.get());
    EXPECT_EQ(CountedShader::alive, 1);
    fill.shaders.clear();
    shader.reset();
    EXPECT_EQ(CountedShader::alive, 1);
    EXPECT_EQ(copy->shaders.size(), 2u);
    copy.reset();
    EXPECT_EQ(CountedShader::alive, 0);
}

TEST(StyleRecords, StrokeMoveEmptiesTheSourceAndKeepsItselfOnSelfMove) {
    Stroke source;
    source.fill.shaders.resize(1);
    source.taperProfile = {{0.0, 100.0}, {1.0, 50.0}};
    source.width = 4.0;
    Stroke target;
    target = std::move(source);
    EXPECT_EQ(target.fill.shaders.size(), 1u);
    EXPECT_EQ(target.taperProfile.size(), 2u);
    EXPECT_EQ(target.width, 4.0);
    EXPECT_TRUE(source.fill.shaders.empty());
    EXPECT_TRUE(source.taperProfile.empty());
    EXPECT_FALSE(source.dash);

    Stroke& alias = target;
    target = std::move(alias);
    EXPECT_EQ(target.fill.shaders.size(), 1u);
    EXPECT_EQ(target.taperProfile.size(), 2u);
}

} // namespace
