#pragma once

namespace commands {

// What orrery-cli's commands end with, besides the command-line library's codes for parse errors.
enum ExitCode : int {
    Success = 0,
    SceneNotLoaded = 204,
    RenderItemNotFound = 205,
    NothingToRender = 206,
    // A render or item failed, or a script stored in the scene was refused a call.
    RenderFailed = 207,
};

} // namespace commands
