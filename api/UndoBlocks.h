#pragma once

#include <string>
#include <string_view>

class Api;

// Several commands of one user action as one undo entry named after the action: every command run
// between the start and its end becomes a child of that entry. Blocks nest; the outermost pair counts.
void startUndoBlock(Api* api, std::string_view name);
void endUndoBlock(Api* api);

// Opens the undo group of that name, or continues the open one, so that consecutive edits under one name
// (typing) undo as one step.
void startOrContinueUndoGroup(Api* api, const std::string& name);
