#include "core/scene/NamedPathHelper.h"

#include "core/util/NamedPaths.h"

NamedPathHelper::NamedPathHelper(orrery::ProjectSettings settings) : settings_(std::move(settings)) {}

std::map<std::string, std::string> NamedPathHelper::roots() const {
    std::map<std::string, std::string> roots;
    if (settings_.projectRoot.empty())
        return roots;
    roots["project"] = settings_.projectRoot;
    const std::string& assets = settings_.directory(orrery::ProjectDirectory::Assets);
    if (!assets.empty())
        roots["assets"] = orrery::decodeProjectDirectory(assets, settings_.projectRoot);
    return roots;
}

std::string NamedPathHelper::encode(const std::string& path) const {
    return orrery::named_paths::encode(roots(), path, settings_.projectRoot, "project");
}

std::optional<std::string> NamedPathHelper::decode(const std::string& path) const {
    return orrery::named_paths::decode(roots(), path);
}
