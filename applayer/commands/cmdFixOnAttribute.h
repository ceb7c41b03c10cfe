#pragma once

#include "applayer/commands/ApiCommandBlock.h"

// "fixOnAttribute": gives the layer "nodeId" a visibility area over the active composition's whole frame
// range. Compositions and nodes without "on" are left alone.
class cmdFixOnAttribute : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "fixOnAttribute";

    explicit cmdFixOnAttribute(Api* api);
    ~cmdFixOnAttribute() override;

    void execute() override;
    std::string name() const override;
};
