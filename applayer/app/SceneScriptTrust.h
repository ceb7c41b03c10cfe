#pragma once

#include <string>

namespace orrery {

// Scripts stored in a scene file run with the whole script API, yet the file may come from anyone. Until
// the user trusts scene scripts (orrery-cli's --trust-scene-scripts, the desktop program's prompt), those
// scripts may not start processes, write files, load script files or listen on the network.
void setSceneScriptsTrusted(bool trusted);
bool sceneScriptsTrusted();

// Whether a script may make the call; a script stored in the scene is refused, with one error line
// naming the call, while scene scripts are not trusted. A refusal counts against the running script.
bool allowSceneScriptCall(const std::string& call, bool storedInScene);

// One run of a script: where the script comes from, and the calls refused to it, so that whoever ran it
// can fail what it ran for rather than go on as if the script had done its work. Runs nest on the
// thread that runs scripts; a refusal counts against the innermost.
class SceneScriptRun {
public:
    explicit SceneScriptRun(bool storedInScene);
    ~SceneScriptRun();
    SceneScriptRun(const SceneScriptRun&) = delete;
    SceneScriptRun& operator=(const SceneScriptRun&) = delete;

    int refusedCalls() const { return refused_; }

    // Whether the script running now is stored in the scene; false outside a run.
    static bool storedInScene();
    // Counts a refused call against the script running now; nothing outside a run.
    static void noteRefusal();

private:
    bool storedInScene_;
    int refused_ = 0;
    SceneScriptRun* outer_;
};

} // namespace orrery
