#pragma once

#include "applayer/commands/ApiCommandBlock.h"

// "alias": makes an alias of the node "nodeId" together with aliases of the sub-UI nodes that feed its
// node-id attributes, connected like the origin's and filed in the alias's own "subUINodes" folder.
// Answers the alias's id.
class cmdAlias : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "alias";

    explicit cmdAlias(Api* api);
    ~cmdAlias() override;

    void execute() override;
    std::string name() const override;
};
