#pragma once

#include "applayer/commands/ApiCommandBlock.h"

// "createSubUI": finds or makes the hidden "subUINodes" folder of a node and, unless "folderOnly", a
// sub-UI node of "type" in it (an existing one when "checkExists"), connected to the node-id attribute
// "path" unless "connect" is false. Answers the sub-UI node's id, or the folder's.
class cmdAddSubUI : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "createSubUI";

    explicit cmdAddSubUI(Api* api);
    ~cmdAddSubUI() override;

    void execute() override;
    std::string name() const override;

private:
    void run();
};
