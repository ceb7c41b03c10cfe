#pragma once

#include "applayer/commands/ApiCommand.h"
#include "core/graph/AttributePath.h"
#include "core/values/Var.h"

// "setAttrOnly": gives one attribute ("name", a node id, "." and an attribute id) the value "value".
// Output attributes are refused. Successive runs on one attribute merge: undo returns to the value from
// before the first, redo sets the last.
class cmdSetAttrOnly : public ApiCommand {
public:
    static constexpr const char* commandName = "setAttrOnly";

    explicit cmdSetAttrOnly(Api* api);
    ~cmdSetAttrOnly() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;
    bool mergeApiCommand(ApiCommand* other) override;
    bool canMergeWithApiCommand(const ApiCommand* other) const override;

private:
    // A deep copy, so that later changes to the attribute's data do not reach it.
    Var oldValue;
    AttributePath path;
};
