#pragma once

#include <optional>
#include <string>

class Api;

namespace orrery {

// The user's own folder of scene copies, "OrreryTmp-{uid}" in the system's temporary folder; empty
// text, with the reason in error, when there is no temporary folder.
std::string sceneCopiesFolder(std::string& error);

// Saves a copy of the scene as "{uuid}_scene.orr" in a new folder "{uuid}" of the user's own
// temporary folder "OrreryTmp-{uid}" (mode 0700, refused when another user owns it); the path, or
// empty text after an error line.
std::string saveTmpFile(Api* api);

// Starts orrery-cli from the running program's folder, detached, to render the saved scene: the item
// of the id, or every selected item. Arguments go to the program as a list, never through a shell.
void startBackgroundRender(const std::string& scenePath, std::optional<std::string> itemId);

} // namespace orrery
