#pragma once

#include "applayer/commands/ApiCommand.h"

#include <string>

// "unsetAlias": detaches the alias "nodeId" from its origin. Undo links them again.
class cmdUnsetAlias : public ApiCommand {
public:
    static constexpr const char* commandName = "unsetAlias";

    explicit cmdUnsetAlias(Api* api);
    ~cmdUnsetAlias() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;

private:
    std::string originId;
};
