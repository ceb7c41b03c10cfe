#pragma once

#include "applayer/commands/ApiCommandBlock.h"

// "eraseListAttribute": removes the list element "attr" with everything that refers to it, each as a
// step: its connections and those of the attributes below it (outputs, then inputs), its control-centre
// entry, its value, and then the element itself ("eraseListAttributeOnly"). Answers true once done.
class cmdEraseListAttribute : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "eraseListAttribute";

    explicit cmdEraseListAttribute(Api* api);
    ~cmdEraseListAttribute() override;

    void execute() override;
    std::string name() const override;
};
