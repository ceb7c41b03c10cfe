#pragma once

#include "applayer/commands/ApiCommandBlock.h"

// "removePreCompOverride": takes back the override exposed from the attribute "originAttrPath": the
// connections into every pre-composition layer's entry fed from it, then its connections into the
// composition's "overrides" list. Its other connections stay.
class cmdRemovePreCompOverride : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "removePreCompOverride";

    explicit cmdRemovePreCompOverride(Api* api);
    ~cmdRemovePreCompOverride() override;

    void execute() override;
    std::string name() const override;
};
