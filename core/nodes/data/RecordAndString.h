#pragma once

#include "core/geometry/VectorFill.h"
#include "core/nodes/data/FormattingRecord.h"

#include <string>
#include <vector>

// What a text material behaviour receives and fills: the ranges it styles, one
// fill per range, and the text.
struct RecordAndString {
    std::vector<FormattingRecord> records;
    std::vector<VectorFill> fills;
    std::string text;

    // Never equal, so every one is taken as a change.
    bool operator==(const RecordAndString&) const { return false; }
};
