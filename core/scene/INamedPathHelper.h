#pragma once

#include <optional>
#include <string>

// Writes file paths against the project's named folders and reads them back, so scene files move with
// their project.
class INamedPathHelper {
public:
    virtual ~INamedPathHelper() = default;
    // The path written against the named folders.
    virtual std::string encode(const std::string& path) const = 0;
    // The file path of a stored path; empty when it cannot be resolved.
    virtual std::optional<std::string> decode(const std::string& path) const = 0;
};
