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

private:
    bool initialised_ = false;
};

} // namespace orrery
