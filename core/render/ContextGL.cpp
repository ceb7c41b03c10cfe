#include "core/render/ContextGL.h"

#include "core/render/LogShaderErrorHandler.h"

#include "include/core/SkSurface.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrContextOptions.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/gl/GrGLTypes.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <spdlog/spdlog.h>

namespace orrery {

struct ContextGL::Private {
    GLFWwindow* previous = nullptr;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint texture = 0;
    GLFWwindow* window = nullptr;
    sk_sp<SkSurface> surface;
    sk_sp<GrDirectContext> gpuContext;
};

ContextGL::ContextGL(int width, int height) : d_(std::make_unique<Private>()) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    d_->window = glfwCreateWindow(1, 1, "", nullptr, nullptr);
    if (!d_->window) {
        spdlog::error("Failed to create GL context.");
        return;
    }
    d_->previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(d_->window);
    // Core profiles need GLEW's experimental mode to load their entry points.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        spdlog::error("Failed to initialize GL extensions.");
        glfwMakeContextCurrent(d_->previous);
        return;
    }
    glGenTextures(1, &d_->texture);
    glBindTexture(GL_TEXTURE_2D, d_->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &d_->renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, d_->renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &d_->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, d_->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d_->texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d_->renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    GrContextOptions options;
    options.fShaderErrorHandler = LogShaderErrorHandler::instance();
    d_->gpuContext = GrDirectContext::MakeGL(options);
    const GrGLFramebufferInfo info{d_->framebuffer, GL_RGBA8};
    const GrBackendRenderTarget target(width, height, 1, 8, info);
    d_->surface = SkSurface::MakeFromBackendRenderTarget(
        d_->gpuContext.get(), target, kBottomLeft_GrSurfaceOrigin, kRGBA_8888_SkColorType, nullptr, nullptr);
    glfwMakeContextCurrent(d_->previous);
}

ContextGL::~ContextGL() {
    if (d_->window) {
        d_->previous = glfwGetCurrentContext();
        glfwMakeContextCurrent(d_->window);
        if (d_->gpuContext) {
            d_->gpuContext->releaseResourcesAndAbandonContext();
        }
        // The framebuffer, renderbuffer and texture go with the window's context.
        glfwDestroyWindow(d_->window);
        glfwMakeContextCurrent(d_->previous == d_->window ? nullptr : d_->previous);
    }
    d_->gpuContext.reset();
    d_->surface.reset();
}

sk_sp<SkSurface> ContextGL::surface() {
    return d_->surface;
}

void ContextGL::makeCurrent() {
    d_->previous = glfwGetCurrentContext();
    if (d_->window) {
        glfwMakeContextCurrent(d_->window);
    }
}

void ContextGL::restoreCurrent() {
    glfwMakeContextCurrent(d_->previous);
}

void ContextGL::finaliseRender() {}

} // namespace orrery
