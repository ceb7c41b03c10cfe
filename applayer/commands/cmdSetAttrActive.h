#pragma once

#include "applayer/commands/ApiCommand.h"

class Attribute;

// "setAttrActive": switches the attribute "attrId" of the alias "nodeId" between deferring to its origin
// ("active" false) and answering for itself. Attributes that are always active are left alone.
class cmdSetAttrActive : public ApiCommand {
public:
    static constexpr const char* commandName = "setAttrActive";

    explicit cmdSetAttrActive(Api* api);
    ~cmdSetAttrActive() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;

private:
    Attribute* findAttribute();

    bool wasActive = false;
};
