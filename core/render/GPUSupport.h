#pragma once

namespace orrery {

// GLFW for the whole process: each program that draws makes one before its application object and
// destroys it last; no GPU surface may outlive it.
class GPUSupport {
public:
    GPUSupport();
    ~GPUSupport();
    GPUSupport(const GPUSupport&) = delete;
    GPUSupport& operator=(const GPUSupport&) = delete;

    bool initialised() const { return initialised_; }
    // Whether a GPUSupport of this process has GLFW ready now.
    static bool available();

private:
    bool initialised_ = false;
};

} // namespace orrery
