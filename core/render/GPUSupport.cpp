#include "core/render/GPUSupport.h"

#include <GLFW/glfw3.h>
#include <atomic>
#include <spdlog/spdlog.h>

namespace orrery {

namespace {

std::atomic<bool> glfwReady{false};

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
    glfwReady = initialised_;
}

GPUSupport::~GPUSupport() {
    if (initialised_) {
        glfwReady = false;
        glfwTerminate();
    }
}

bool GPUSupport::available() {
    return glfwReady;
}

} // namespace orrery
