#include "core/render/GPUSupport.h"

#include <GLFW/glfw3.h>
#include <spdlog/spdlog.h>

namespace orrery {

namespace {

void logGlfwError(int, const char* description) {
    spdlog::error("GPU Error: {}", description);
}

} // namespace

GPUSupport::GPUSupport() {
    glfwSetErrorCallback(logGlfwError);
    initialised_ = glfwInit() == GLFW_TRUE;
    if (!initialised_) {
        spdlog::error("Failed to initialize glfw.");
    }
}

GPUSupport::~GPUSupport() {
    if (initialised_) {
        glfwTerminate();
    }
}

} // namespace orrery
