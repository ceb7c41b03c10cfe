#include "framework/CommonInit.h"

#include "api/Paths.h"
#include "core/util/NativeStrings.h"
#include "framework/LogFile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* logPattern = "[%T.%e %^%-8l%$] %v";

void discardQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// The program's own file: the first argument names no path when the program was found through PATH.
std::string runningExecutable(const std::vector<std::string>& args) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return orrery::paths::absolute(self.string());
    return args.empty() ? std::string() : orrery::paths::absolute(args.front());
}

void setupLibraryPaths(int argc, char** argv) {
    const std::vector<std::string> args = getCommandLineArgs(argc, argv);
    if (const std::string executable = runningExecutable(args); !executable.empty())
        orrery::paths::executablePath = executable;
    // Qt's own plug-ins (the platforms among them) stay where Qt finds them; the program's folder comes
    // first.
    QCoreApplication::addLibraryPath(QString::fromStdString(orrery::paths::libraryDir()));
}

} // namespace

void commonInit(int argc, char** argv) {
    qInstallMessageHandler(discardQtMessage);
    auto logger = spdlog::default_logger();
    logger->set_level(spdlog::level::trace);

    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    console->set_level(spdlog::level::debug);
    console->set_pattern(logPattern);

    const std::filesystem::path folder(orrery::paths::logsDir());
    const std::filesystem::path file =
        folder / std::filesystem::path(logFileName(std::chrono::system_clock::now()));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> fileSink;
    std::string fileFailure;
    try {
        fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(to_native(file.string()), false);
        fileSink->set_level(spdlog::level::trace);
        fileSink->set_pattern(logPattern);
    } catch (const spdlog::spdlog_ex& error) {
        fileFailure = error.what();
    }
    logger->sinks().clear();
    logger->sinks().push_back(console);
    if (fileSink)
        logger->sinks().push_back(fileSink);
    else
        spdlog::warn("Could not open the log file {}; logging to the console only: {}", file.string(),
                     fileFailure);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    setupLibraryPaths(argc, argv);
}
