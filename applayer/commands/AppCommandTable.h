#pragma once

#include "api/CommandRegistry.h"

#include <vector>

namespace orrery {

struct AppCommandEntry {
    const char* name;
    // Empty while the command's class has not landed: the name keeps its place but is not registered.
    CommandRegistry::Factory factory;
};

// The application commands that every program registers, in registration order.
const std::vector<AppCommandEntry>& appCommandTable();

} // namespace orrery
