#pragma once

#include "applayer/commands/ApiCommandBlock.h"

class Attribute;

// "insertListAttribute": appends one element with its default value to the list "attr" and answers its
// index. Undo removes that element; redo puts an element back at the same index.
class cmdInsertListAttribute : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "insertListAttribute";

    explicit cmdInsertListAttribute(Api* api);
    ~cmdInsertListAttribute() override;

    void execute() override;
    std::string name() const override;

protected:
    void willUndo() override;
    void willRedo() override;

private:
    // The list, when "attr" names one.
    Attribute* findList() const;

    int index = -1;
};
