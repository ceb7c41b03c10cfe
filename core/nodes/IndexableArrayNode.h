#pragma once

#include "core/nodes/ElementNode.h"

// The base of the nodes that hold a user-edited list in "array" and output one entry of it in "out":
// the entry of the index being evaluated (automatic indexing) or of a fixed index, optionally counted
// from the end. "count" gives the number of entries. Each derived node outputs its entry's value.
class IndexableArrayNode : public ElementNode {
public:
    ~IndexableArrayNode() override;
    // Declares that "out" depends on the evaluated index; derived nodes call it first.
    void setup() override;

    void calcCount(Var& out, InputManager& manager);
    int getIndex(InputManager& manager);
    // The entry at the index, the last entry for any index out of range, null for an empty list.
    Attribute* getAttrAtIndexOrLast(int index);

private:
    int entryCount() const;
};
