#include "core/render/GPUSupport.h"
#include "core/render/SurfaceProvider.h"
#include "include/core/SkSurface.h"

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

// A program that reports the failure in its own words hears GLFW's reason and nothing is logged, also
// not when a GPU surface is asked for afterwards and the CPU draws instead.
TEST(GPUSupport, QuietFailureIsLeftToTheCaller) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    orrery::test::LogCapture log;
    orrery::GPUSupport gpu(true);
    EXPECT_FALSE(gpu.initialised());
    EXPECT_EQ(gpu.failure(), "X11: The DISPLAY environment variable is missing");
    orrery::SurfaceProvider provider(1, {8, 8}, 1.0);
    EXPECT_TRUE(provider.surface());
    EXPECT_TRUE(log.texts().empty());
}

} // namespace
