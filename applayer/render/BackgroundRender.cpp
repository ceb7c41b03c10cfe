#include "applayer/render/BackgroundRender.h"

#include "api/Api.h"
#include "applayer/app/DesktopApp.h"
#include "core/util/Uuid.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orrery {

namespace {

// The folder only this user can enter; false when it cannot be made or is not ours alone.
bool makePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        spdlog::error("Could not create the folder {}: {}", folder.string(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 0077) != 0) {
        spdlog::error(
            "The folder {} is not a private folder of this user; no copy of the scene is saved there.",
            folder.string());
        return false;
    }
    return true;
}

} // namespace

std::string sceneCopiesFolder(std::string& error) {
    std::error_code failure;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(failure);
    if (failure) {
        error = failure.message();
        return {};
    }
    return (temp / ("OrreryTmp-" + std::to_string(::getuid()))).string();
}

std::string saveTmpFile(Api* api) {
    auto* app = dynamic_cast<DesktopApp*>(api);
    if (!app) {
        spdlog::error("No application object can save a copy of the scene.");
        return {};
    }
    std::string error;
    const std::filesystem::path base = sceneCopiesFolder(error);
    if (base.empty()) {
        spdlog::error("No temporary folder: {}", error);
        return {};
    }
    const std::string uuid = generateUUIDv4();
    const std::filesystem::path folder = base / uuid;
    if (!makePrivateFolder(base) || !makePrivateFolder(folder)) {
        return {};
    }
    const std::string path = (folder / (uuid + "_scene.orr")).string();
    if (!app->saveScene(path, true)) {
        return {};
    }
    return path;
}

void startBackgroundRender(const std::string& scenePath, std::optional<std::string> itemId) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string cli = (self.parent_path() / "orrery-cli").string();
    spdlog::debug("path to CLI: {}", cli);
    std::vector<std::string> args{cli, "render", scenePath};
    if (itemId) {
        args.insert(args.end(), {"--render-item", *itemId});
    } else {
        args.insert(args.end(), {"--all-render-items", "true"});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Two forks: the renderer is adopted by init, so it outlives this program and leaves no zombie.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    if (child < 0) {
        spdlog::error("Could not start the renderer {}: {}", cli, std::strerror(errno));
        return;
    }
    ::waitpid(child, nullptr, 0);
}

} // namespace orrery
