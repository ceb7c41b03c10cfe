#include "core/util/GpuWorkarounds.h"

#include <algorithm>

namespace orrery::gpuWorkarounds {

bool enableStencilBuffer = false;

void processArgs(const std::vector<std::string>& arguments) {
    if (std::find(arguments.begin(), arguments.end(), "force_stencil_enable") != arguments.end())
        enableStencilBuffer = true;
}

} // namespace orrery::gpuWorkarounds
