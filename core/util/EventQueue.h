#pragma once

#include <functional>

namespace orrery {

// Lets the engine give the application's pending interface events a turn during long work
// without knowing the interface library. Replaces the handler before; an empty function removes it.
void setEventQueueHandler(std::function<void()> handler);

// Calls the installed handler once; does nothing when none is installed.
void flushEventQueue();

} // namespace orrery
