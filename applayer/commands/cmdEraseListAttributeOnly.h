#pragma once

#include "applayer/commands/ApiCommand.h"
#include "core/graph/AttributePath.h"

// "eraseListAttributeOnly": erases the list element "attr"; the elements after it move down one place.
// Undo inserts an element with its default value at the same index.
class cmdEraseListAttributeOnly : public ApiCommand {
public:
    static constexpr const char* commandName = "eraseListAttributeOnly";

    explicit cmdEraseListAttributeOnly(Api* api);
    ~cmdEraseListAttributeOnly() override;

    void execute() override;
    std::string name() const override;

protected:
    void onUndo() override;

private:
    AttributePath listPath;
    int index = 0;
};
