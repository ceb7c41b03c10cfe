#include "core/nodes/behaviours/StringArray.h"

#include "core/graph/InputManager.h"
#include "core/nodes/HeldValue.h"
#include "core/text/RichText.h"

#include <string>

void StringArray::setup() {
    IndexableArrayNode::setup();
    setNodeOutput("out", &StringArray::calcOut);
}

void StringArray::calcOut(Var& out, InputManager& manager) {
    std::string* text = orrery::heldValue<std::string>(out);
    orrery::RichText* rich = orrery::heldValue<orrery::RichText>(out);
    if (!isEnabled() || (!text && !rich))
        return;
    Attribute* entry = getAttrAtIndexOrLast(getIndex(manager));
    if (!entry)
        return;
    std::string pulled = manager.value<std::string>(entry);
    if (text)
        *text = std::move(pulled);
    else
        *rich = orrery::RichText(pulled);
}
