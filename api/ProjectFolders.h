#pragma once

#include "core/scene/project/ProjectSettings.h"

#include <string>

class Api;
class Scene;

namespace orrery {

// The folder of the scene's project; empty outside a project.
std::string getProjectDirectory(Api* api);
// One working folder of the project as the project stores it (possibly written against "@project").
std::string getProjectDirectory(Api* api, ProjectDirectory kind);
// That folder with "@project" resolved against the project folder.
std::string getDecodedProjectDirectory(Api* api, ProjectDirectory kind);
std::string getProjectName(Scene* scene);

} // namespace orrery
