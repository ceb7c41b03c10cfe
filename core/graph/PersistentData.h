#pragma once

#include <memory>
#include <utility>
#include <vector>

class Attribute;

// Evaluation data of one attribute that survives between pulls: node code keeps state in it per
// evaluation path (an input manager hands it out), and the records of attributes pulled under this one
// hang below it.
struct PersistentData {
    // One record per attribute pulled under this one, found by a linear search.
    std::vector<std::pair<Attribute*, std::unique_ptr<PersistentData>>> attributeChildren;
    // Records node code keeps by position; entries may be null.
    std::vector<std::unique_ptr<PersistentData>> indexedChildren;
    std::shared_ptr<void> sharedData;

    // The child record of the attribute, appended empty on first use.
    PersistentData& childFor(Attribute* attribute);
};
