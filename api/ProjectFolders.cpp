#include "api/ProjectFolders.h"

#include "api/Api.h"
#include "core/scene/Scene.h"

namespace orrery {

std::string getProjectDirectory(Api* api) {
    return api->scene()->getProjectSettings().projectRoot;
}

std::string getProjectDirectory(Api* api, ProjectDirectory kind) {
    return api->scene()->getProjectSettings().directory(kind);
}

std::string getDecodedProjectDirectory(Api* api, ProjectDirectory kind) {
    const ProjectSettings& settings = api->scene()->getProjectSettings();
    return decodeProjectDirectory(settings.directory(kind), settings.projectRoot);
}

std::string getProjectName(Scene* scene) {
    return scene->getProjectSettings().name;
}

} // namespace orrery
