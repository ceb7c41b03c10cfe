#pragma once

#include "include/core/SkFontArguments.h"

#include <cstdint>
#include <optional>
#include <vector>

// One named instance of a variable font: its style name ID and position (16.16 fixed, per axis).
struct FvarInstance {
    uint16_t subfamilyNameId = 0;
    std::vector<int32_t> coordinates;
};

// What the font-variations table says of its named instances, in table order.
struct FvarTable {
    std::vector<FvarInstance> instances;
};

// The named instances of a raw big-endian 'fvar' table; empty when the table is short or its
// records would run past its end.
FvarTable parseFvarTable(const std::vector<uint8_t>& bytes);

// The style name ID of the first instance at the given position, compared axis by axis in order
// at two decimals; an instance without coordinates matches any position.
std::optional<uint16_t>
matchingInstanceNameId(const FvarTable& table,
                       const std::vector<SkFontArguments::VariationPosition::Coordinate>& position);
