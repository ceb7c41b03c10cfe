#pragma once

#include <string>

namespace commands {

// The values of the "list" subcommand.
struct List {
    bool compositions = false;
    bool renderItems = false;
    std::string scene;
};

} // namespace commands
