#pragma once

namespace orrery {

// The signal that starts a simulation; it carries no data.
struct InitSim {
    // Signals never compare equal, so every one is taken as a change.
    bool operator==(const InitSim&) const { return false; }
};

} // namespace orrery
