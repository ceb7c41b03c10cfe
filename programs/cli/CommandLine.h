#pragma once

#include "programs/cli/commands/List.h"
#include "programs/cli/commands/Render.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The command tree of orrery-cli and the values that parsing fills. The tree refers to the values, so
// the object stays where it was made.
class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Parses the arguments that follow the program's path. A help request or a parse error is printed
    // as the command-line library prints it and its exit code returned; nothing when the program goes on.
    std::optional<int> parse(std::vector<std::string> args);
    // The arguments that parsing left over.
    std::vector<std::string> remaining() const;

    bool renderUsed() const;
    bool versionUsed() const;

    commands::Render render;
    commands::List list;
    bool prompt = false;

private:
    std::unique_ptr<CLI::App> app_;
    CLI::App* render_ = nullptr;
    CLI::App* version_ = nullptr;
};
