#include "core/render/GPUSupport.h"

#include <GLFW/glfw3.h>
#include <atomic>
#include <spdlog/spdlog.h>

namespace orrery {

namespace {

std::atomic<bool> glfwReady{false};
std::atomic<bool> glfwAttempted{false};
// GLFW's error callback takes no context: the GPUSupport being set up collects through this.
std::string* collected = nullptr;

void logGlfwError(int, const char* description) {
    if (collected) {
        if (!collected->empty())
            *collected += "; ";
        *collected += description;
        return;
    }
    spdlog::error("GPU Error: {}", description);
}

} // namespace

GPUSupport::GPUSupport() : GPUSupport(false) {}

GPUSupport::GPUSupport(bool quiet) {
    collected = quiet ? &failure_ : nullptr;
    glfwSetErrorCallback(logGlfwError);
    initialised_ = glfwInit() == GLFW_TRUE;
    collected = nullptr;
    if (initialised_) {
        failure_.clear();
    } else if (!quiet) {
        spdlog::error("Failed to initialize glfw.");
    }
    glfwReady = initialised_;
    glfwAttempted = true;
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

bool GPUSupport::attempted() {
    return glfwAttempted;
}

} // namespace orrery
