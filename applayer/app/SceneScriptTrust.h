#pragma once

#include <string>

namespace orrery {

// Scripts stored in a scene file run with the whole script API, yet the file may come from anyone. Until
// the user trusts scene scripts (orrery-cli's --trust-scene-scripts, the desktop program's prompt), those
// scripts may not start processes, write files, load script files or listen on the network.
void setSceneScriptsTrusted(bool trusted);
bool sceneScriptsTrusted();

// Whether a script may make the call; a script stored in the scene is refused, with one error line
// naming the call, while scene scripts are not trusted.
bool allowSceneScriptCall(const std::string& call, bool storedInScene);
// How many calls allowSceneScriptCall has refused in this process, so that a run can end in failure.
int refusedSceneScriptCalls();

} // namespace orrery
