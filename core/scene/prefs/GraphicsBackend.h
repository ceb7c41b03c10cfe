#pragma once

// The drawing backend chosen at start-up.
enum class GraphicsBackend {
    CPU = 0,
    GPU = 2,
};
