#pragma once

#include "applayer/commands/ApiCommand.h"

#include <memory>
#include <string>

class NodeBase;

// "aliasOnly": copies the node "nodeId" and makes the copy an alias of it; answers the alias's id. Undo
// takes the alias out of the scene and keeps it; redo links it again and hands it back.
class cmdAliasOnly : public ApiCommand {
public:
    static constexpr const char* commandName = "aliasOnly";

    explicit cmdAliasOnly(Api* api);
    ~cmdAliasOnly() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;
    void onRedo() override;

private:
    std::string aliasId;
    // The alias while it is undone.
    std::unique_ptr<NodeBase> heldNode;
};
