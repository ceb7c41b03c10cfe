#include "core/render/GPUSupport.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GPUSupport, FailsWithoutADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    orrery::test::LogCapture log;
    {
        orrery::GPUSupport gpu;
        EXPECT_FALSE(gpu.initialised());
    }
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"GPU Error: X11: The DISPLAY environment variable is missing",
                                        "Failed to initialize glfw."}));
}

} // namespace
