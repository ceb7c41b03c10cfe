#include "tests/support/UserFolders.h"

#include <cstdlib>
#include <filesystem>

namespace orrery::test {

UserFolders::UserFolders() {
    const std::pair<const char*, const char*> variables[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_CACHE_HOME", "cache"},
    };
    for (const auto& [variable, name] : variables) {
        const char* previous = std::getenv(variable);
        saved_.emplace_back(variable, previous ? std::optional<std::string>(previous) : std::nullopt);
        std::filesystem::create_directories(temp_.path() / name);
        ::setenv(variable, folder(name).c_str(), 1);
    }
}

UserFolders::~UserFolders() {
    for (const auto& [variable, value] : saved_) {
        if (value)
            ::setenv(variable.c_str(), value->c_str(), 1);
        else
            ::unsetenv(variable.c_str());
    }
}

} // namespace orrery::test
