#pragma once

#include <cstdint>

// One byte range of a document's plain text, with the list element whose value
// produced it.
struct FormattingRecord {
    uint64_t start = 0;
    uint64_t length = 0;
    uint64_t index = 0;
};
