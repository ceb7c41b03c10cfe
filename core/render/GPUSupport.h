#pragma once

#include <string>

namespace orrery {

// GLFW for the whole process: each program that draws makes one before its application object and
// destroys it last; no GPU surface may outlive it.
class GPUSupport {
public:
    GPUSupport();
    // quiet: GLFW's complaints are kept in failure() for the caller to report in its own words.
    explicit GPUSupport(bool quiet);
    ~GPUSupport();
    GPUSupport(const GPUSupport&) = delete;
    GPUSupport& operator=(const GPUSupport&) = delete;

    bool initialised() const { return initialised_; }
    // What GLFW said while starting, its lines joined by "; "; empty when it started.
    const std::string& failure() const { return failure_; }
    // Whether a GPUSupport of this process has GLFW ready now.
    static bool available();
    // Whether a GPUSupport of this process tried to start GLFW: its failure has been told then.
    static bool attempted();

private:
    bool initialised_ = false;
    std::string failure_;
};

} // namespace orrery
