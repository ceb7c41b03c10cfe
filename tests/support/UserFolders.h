#pragma once

#include "tests/support/TempDir.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrery::test {

// Points HOME and the XDG base directories at fresh folders of a temporary folder ("home", "config",
// "data", "state", "cache") for its lifetime, so that code which writes per-user files never touches the
// user's own; the previous values come back when it goes.
class UserFolders {
public:
    UserFolders();
    ~UserFolders();
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // root() / name as text.
    std::string folder(const std::string& name) const { return temp_.file(name); }
    const std::filesystem::path& root() const { return temp_.path(); }

private:
    TempDir temp_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace orrery::test
