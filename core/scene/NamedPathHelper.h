#pragma once

#include "core/scene/INamedPathHelper.h"
#include "core/scene/project/ProjectSettings.h"

#include <map>

// File paths written against the named roots of one project: "project", the project folder, and
// "assets", its assets folder. Without a project folder there are no roots and paths stay absolute.
class NamedPathHelper : public INamedPathHelper {
public:
    explicit NamedPathHelper(orrery::ProjectSettings settings);

    std::string encode(const std::string& path) const override;
    std::optional<std::string> decode(const std::string& path) const override;

private:
    std::map<std::string, std::string> roots() const;

    orrery::ProjectSettings settings_;
};
