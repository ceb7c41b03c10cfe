#pragma once

#include <filesystem>
#include <string>

namespace orrery::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// object goes; tests that write files work inside it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // path() / name as UTF-8 text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The names in a folder, sorted and joined by spaces, hidden ones included.
    static std::string listing(const std::filesystem::path& folder);

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace orrery::test
