#pragma once

#include "applayer/commands/ApiCommand.h"

// "setAlias": makes the node "to" an alias of the node "from". Undo clears the link.
class cmdSetAlias : public ApiCommand {
public:
    static constexpr const char* commandName = "setAlias";

    explicit cmdSetAlias(Api* api);
    ~cmdSetAlias() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;
};
