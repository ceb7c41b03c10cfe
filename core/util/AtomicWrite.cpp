#include "core/util/AtomicWrite.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace orrery {
namespace {

// A hidden name in target's folder that no other writer (thread or process) picks: a random seed and
// a process-wide counter. It does not grow with target's name, so any name that fits can be replaced.
fs::path siblingName(const fs::path& target, const char* kind) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long seed =
        std::random_device{}() ^
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return target.parent_path() / (".orrery-" + std::string(kind) + "-" +
                                   std::to_string(seed % 1000000007ull) + "-" + std::to_string(++counter));
}

constexpr int kAttempts = 16;

// The file that a chain of symbolic links leads to, so that replacing it leaves the links in place; a
// path that is no link comes back unchanged. Loops end after as many steps as a system follows.
fs::path followLinks(fs::path path) {
    std::error_code error;
    for (int step = 0; step < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++step) {
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target = followLinks(fs::path(path));
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path temporary = siblingName(target, "tmp");
        if (fs::exists(temporary, error))
            continue;
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out)
                return false;
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // A full disk may show only when the last bytes leave the buffer, at the close.
            out.close();
            if (out.fail()) {
                fs::remove(temporary, error);
                return false;
            }
        }
        fs::rename(temporary, target, error);
        if (error) {
            fs::remove(temporary, error);
            return false;
        }
        return true;
    }
    return false;
}

bool writeDirectoryAtomically(const std::string& directory,
                              const std::function<bool(const std::string& staging)>& fill) {
    const fs::path target(directory);
    std::error_code error;
    fs::path staging;
    for (int attempt = 0; attempt < kAttempts && staging.empty(); ++attempt) {
        const fs::path candidate = siblingName(target, "tmp");
        if (fs::create_directory(candidate, error) && !error)
            staging = candidate;
        else if (error)
            return false;
    }
    if (staging.empty())
        return false;

    const auto discard = [&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    };
    if (!fill(staging.string()))
        return discard();

    // A folder cannot be renamed onto a folder that holds files, so the old one steps aside first and
    // comes back when the new one cannot take its place.
    fs::path old;
    if (fs::exists(fs::symlink_status(target, error))) {
        old = siblingName(target, "old");
        fs::rename(target, old, error);
        if (error)
            return discard();
    }
    fs::rename(staging, target, error);
    if (error) {
        if (!old.empty()) {
            std::error_code ignored;
            fs::rename(old, target, ignored);
        }
        return discard();
    }
    if (!old.empty())
        fs::remove_all(old, error);
    return true;
}

} // namespace orrery
