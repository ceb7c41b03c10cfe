#pragma once

class Api;

namespace commands {

struct List;

// Loads the scene file and logs its compositions and render-queue items as tables, for finding the ids
// that "render" takes. Returns the exit code.
int processListCommand(Api* api, const List& values);

} // namespace commands
