#include "programs/cli/CommandLine.h"

#include "programs/cli/Formatter.h"
#include "programs/cli/commands/RenderOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>

CommandLine::CommandLine() : app_(std::make_unique<CLI::App>("Command Line Interface", "Orrery CLI")) {
    app_->formatter(std::make_shared<Formatter>());
    render_ = app_->add_subcommand("render", "Render a scene file to images or video.");
    commands::registerRenderOptions(render_, render);
    version_ = app_->add_subcommand("version", "Version information");
    CLI::App* listCommand =
        app_->add_subcommand("list", "List the compositions and render-queue items of a scene file.");
    commands::registerListOptions(listCommand, list);
    app_->add_flag("--prompt", prompt,
                   "Enter continuous command-line mode in which JavaScript commands can be executed.");
}

CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::parse(std::vector<std::string> args) {
    // The library takes the arguments last first.
    std::reverse(args.begin(), args.end());
    try {
        app_->parse(args);
    } catch (const CLI::ParseError& error) {
        return app_->exit(error);
    }
    return std::nullopt;
}

std::vector<std::string> CommandLine::remaining() const {
    return app_->remaining();
}

bool CommandLine::renderUsed() const {
    return render_->parsed();
}

bool CommandLine::versionUsed() const {
    return version_->parsed();
}
