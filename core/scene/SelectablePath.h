#pragma once

#include <array>
#include <unordered_map>

// The selected control points of one editable path: point id to three flags, indexed by
// orrery::SelectionType (the point itself and its two handles). A point with every flag clear is not
// selected.
struct SelectablePath : std::unordered_map<unsigned long, std::array<bool, 3>> {};
