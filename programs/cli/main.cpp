#include "core/util/GpuWorkarounds.h"
#include "core/util/NativeStrings.h"
#include "framework/CommonInit.h"
#include "programs/cli/CommandLine.h"
#include "programs/cli/CommandSession.h"
#include "programs/cli/OrreryCLI.h"
#include "programs/cli/Prompt.h"
#include "programs/cli/commands/ListCommand.h"
#include "programs/cli/commands/RenderCommand.h"

#include <QApplication>

#include <iostream>

#include <spdlog/spdlog.h>

namespace {

int runCommand(const CommandLine& commandLine) {
    if (commandLine.prompt) {
        CommandSession session(true);
        session.app()->initialiseProjectDescription();
        runPrompt(session.app(), std::cin);
        return 0;
    }
    if (commandLine.versionUsed()) {
        spdlog::info("App Version: {}", ORRERY_VERSION);
        return 0;
    }
    // A render asked of the CPU never starts GLFW.
    const bool render = commandLine.renderUsed();
    CommandSession session(!render || commandLine.render.backend != "cpu");
    session.app()->initialiseProjectDescription();
    if (render)
        return commands::processRenderCommand(session.app(), commandLine.render);
    return commands::processListCommand(session.app(), commandLine.list);
}

} // namespace

int main(int argc, char** argv) {
    commonInit(argc, argv);
    // The program opens no window: without a display Qt's default platform would abort.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    CommandLine commandLine;
    std::vector<std::string> args = getCommandLineArgs(argc, argv);
    if (!args.empty())
        args.erase(args.begin());
    if (const std::optional<int> code = commandLine.parse(args))
        return *code;
    orrery::gpuWorkarounds::processArgs(commandLine.remaining());
    return runCommand(commandLine);
}
