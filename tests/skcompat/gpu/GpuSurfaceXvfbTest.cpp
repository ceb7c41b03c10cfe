#include <GL/glew.h>

#include <GLFW/glfw3.h>

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/gl/GrGLInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

// GLFW stays initialised for the whole run: terminating it unloads the OpenGL driver, whose own
// allocations the leak checker would then report.
bool glfwReady() {
    static const bool ready = glfwInit() == GLFW_TRUE;
    return ready;
}

// A hidden window's OpenGL 4.1 core context, current while the test runs, with a framebuffer of an
// RGBA8 texture as the application makes them.
class GpuSurfaceXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glfwReady()) {
            GTEST_SKIP() << "no display: OpenGL tests need an X server";
        }
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        fWindow = glfwCreateWindow(1, 1, "", nullptr, nullptr);
        ASSERT_TRUE(fWindow) << "the X server gives no OpenGL 4.1 context";
        glfwMakeContextCurrent(fWindow);
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &fTexture);
        glBindTexture(GL_TEXTURE_2D, fTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fTexture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void TearDown() override {
        if (fWindow) {
            glDeleteFramebuffers(1, &fFramebuffer);
            glDeleteTextures(1, &fTexture);
            glfwDestroyWindow(fWindow);
        }
    }

    GrBackendRenderTarget target() const {
        return GrBackendRenderTarget(kWidth, kHeight, 1, 8, {fFramebuffer, GL_RGBA8});
    }

    // The framebuffer's pixels, top row first.
    std::vector<uint8_t> framebufferPixels() const {
        std::vector<uint8_t> pixels(kWidth * kHeight * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        std::vector<uint8_t> topFirst(pixels.size());
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(&topFirst[y * kWidth * 4], &pixels[(kHeight - 1 - y) * kWidth * 4], kWidth * 4);
        }
        return topFirst;
    }

    GLFWwindow* fWindow = nullptr;
    GLuint fTexture = 0;
    GLuint fFramebuffer = 0;
};

void drawScene(SkCanvas* canvas) {
    canvas->clear(SK_ColorWHITE);
    SkPaint paint;
    paint.setAntiAlias(true);
    const SkPoint points[2] = {{0, 0}, {kWidth, 0}};
    const SkColor colors[2] = {SK_ColorRED, SK_ColorBLUE};
    paint.setShader(SkGradientShader::MakeLinear(points, colors, nullptr, 2, SkTileMode::kClamp));
    canvas->drawCircle(18, 14, 11, paint);
    paint.setShader(nullptr);
    paint.setColor(SkColorSetARGB(160, 0, 160, 40));
    canvas->drawRect(SkRect::MakeXYWH(24, 4, 20, 10), paint);
}

std::vector<uint8_t> rasterScene() {
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    sk_sp<SkSurface> surface = SkSurface::MakeRaster(
        SkImageInfo::Make(kWidth, kHeight, kRGBA_8888_SkColorType, kPremul_SkAlphaType));
    drawScene(surface->getCanvas());
    surface->readPixels(SkImageInfo::Make(kWidth, kHeight, kRGBA_8888_SkColorType, kPremul_SkAlphaType),
                        pixels.data(), kWidth * 4, 0, 0);
    return pixels;
}

TEST_F(GpuSurfaceXvfbTest, FramebufferSurfacesShowTheRasterPixelsOnFlush) {
    sk_sp<GrDirectContext> context = GrDirectContext::MakeGL();
    ASSERT_TRUE(context);
    for (GrSurfaceOrigin origin : {kBottomLeft_GrSurfaceOrigin, kTopLeft_GrSurfaceOrigin}) {
        SCOPED_TRACE(origin);
        sk_sp<SkSurface> surface = SkSurface::MakeFromBackendRenderTarget(
            context.get(), this->target(), origin, kRGBA_8888_SkColorType, nullptr, nullptr);
        ASSERT_TRUE(surface);
        drawScene(surface->getCanvas());
        surface->flush(GrFlushInfo());
        std::vector<uint8_t> shown = this->framebufferPixels();
        if (origin == kTopLeft_GrSurfaceOrigin) {
            // Row 0 sits at the framebuffer's bottom.
            std::vector<uint8_t> flipped(shown.size());
            for (int y = 0; y < kHeight; ++y) {
                std::memcpy(&flipped[y * kWidth * 4], &shown[(kHeight - 1 - y) * kWidth * 4], kWidth * 4);
            }
            shown = flipped;
        }
        EXPECT_EQ(shown, rasterScene());
        EXPECT_EQ(glfwGetCurrentContext(), fWindow);
    }
}

TEST_F(GpuSurfaceXvfbTest, GpuPixelsAreReadNotPeeked) {
    sk_sp<GrDirectContext> context = GrDirectContext::MakeGL(GrGLMakeNativeInterface(), GrContextOptions());
    ASSERT_TRUE(context);
    sk_sp<SkSurface> surface = SkSurface::MakeRenderTarget(
        context.get(), SkBudgeted::kYes,
        SkImageInfo::Make(kWidth, kHeight, kBGRA_8888_SkColorType, kPremul_SkAlphaType), 0,
        kBottomLeft_GrSurfaceOrigin, nullptr);
    ASSERT_TRUE(surface);
    drawScene(surface->getCanvas());
    SkPixmap pixmap;
    EXPECT_FALSE(surface->peekPixels(&pixmap));
    sk_sp<SkImage> snapshot = surface->makeImageSnapshot();
    EXPECT_TRUE(snapshot->isTextureBacked());
    EXPECT_FALSE(snapshot->peekPixels(&pixmap));
    std::vector<uint8_t> read(kWidth * kHeight * 4);
    const SkImageInfo rgba = SkImageInfo::Make(kWidth, kHeight, kRGBA_8888_SkColorType, kPremul_SkAlphaType);
    ASSERT_TRUE(surface->readPixels(rgba, read.data(), kWidth * 4, 0, 0));
    EXPECT_EQ(read, rasterScene());
    ASSERT_TRUE(snapshot->readPixels(rgba, read.data(), kWidth * 4, 0, 0));
    EXPECT_EQ(read, rasterScene());
    // Surfaces made from a GPU canvas are GPU surfaces too.
    sk_sp<SkSurface> offscreen = surface->getCanvas()->makeSurface(SkImageInfo::MakeN32Premul(8, 8));
    ASSERT_TRUE(offscreen);
    EXPECT_FALSE(offscreen->peekPixels(&pixmap));
}

TEST_F(GpuSurfaceXvfbTest, FlushLeavesTheCallersStateAlone) {
    sk_sp<GrDirectContext> context = GrDirectContext::MakeGL();
    sk_sp<SkSurface> surface = SkSurface::MakeFromBackendRenderTarget(
        context.get(), this->target(), kBottomLeft_GrSurfaceOrigin, kRGBA_8888_SkColorType, nullptr, nullptr);
    ASSERT_TRUE(surface);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    surface->getCanvas()->clear(SK_ColorGREEN);
    surface->getCanvas()->flush();
    GLint texture = 0, framebuffer = 0, alignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(static_cast<GLuint>(texture), other);
    EXPECT_EQ(static_cast<GLuint>(framebuffer), fFramebuffer);
    EXPECT_EQ(alignment, 1);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDeleteTextures(1, &other);
    EXPECT_EQ(this->framebufferPixels()[1], 255);
}

TEST_F(GpuSurfaceXvfbTest, ContextsNeedACurrentOpenGLContextAndStopWhenAbandoned) {
    glfwMakeContextCurrent(nullptr);
    EXPECT_FALSE(GrGLMakeNativeInterface());
    EXPECT_FALSE(GrDirectContext::MakeGL());
    glfwMakeContextCurrent(fWindow);

    sk_sp<GrDirectContext> context = GrDirectContext::MakeGL();
    ASSERT_TRUE(context);
    // Only RGBA 8888 over GL_RGBA8 framebuffers.
    EXPECT_FALSE(SkSurface::MakeFromBackendRenderTarget(context.get(), this->target(),
                                                        kBottomLeft_GrSurfaceOrigin, kBGRA_8888_SkColorType,
                                                        nullptr, nullptr));
    EXPECT_FALSE(SkSurface::MakeFromBackendRenderTarget(
        context.get(), GrBackendRenderTarget(kWidth, kHeight, 1, 8, {fFramebuffer, GL_RGB8}),
        kBottomLeft_GrSurfaceOrigin, kRGBA_8888_SkColorType, nullptr, nullptr));
    EXPECT_FALSE(SkSurface::MakeRenderTarget(nullptr, SkBudgeted::kNo, SkImageInfo::MakeN32Premul(4, 4)));

    sk_sp<SkSurface> surface = SkSurface::MakeFromBackendRenderTarget(
        context.get(), this->target(), kBottomLeft_GrSurfaceOrigin, kRGBA_8888_SkColorType, nullptr, nullptr);
    ASSERT_TRUE(surface);
    surface->getCanvas()->clear(SK_ColorRED);
    surface->flush();
    context->releaseResourcesAndAbandonContext();
    EXPECT_TRUE(context->abandoned());
    // Drawing still works on the back store; the framebuffer is left as it was.
    surface->getCanvas()->clear(SK_ColorBLUE);
    surface->flush();
    EXPECT_EQ(this->framebufferPixels()[0], 255);
    EXPECT_FALSE(
        SkSurface::MakeRenderTarget(context.get(), SkBudgeted::kNo, SkImageInfo::MakeN32Premul(4, 4)));
}

} // namespace
