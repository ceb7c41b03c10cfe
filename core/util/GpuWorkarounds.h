#pragma once

#include <string>
#include <vector>

namespace orrery::gpuWorkarounds {

// Set at start-up by the argument "force_stencil_enable": the GPU set-up then keeps the stencil
// buffer on GPUs where it would otherwise work around it.
extern bool enableStencilBuffer;

// Sets the flag when any argument is exactly "force_stencil_enable"; never clears it.
void processArgs(const std::vector<std::string>& arguments);

} // namespace orrery::gpuWorkarounds
