#pragma once

#include "core/values/AssetId.h"

#include <optional>
#include <vector>

namespace orrery {

// One column of a spreadsheet asset as the chart generators read it.
struct ChartColumn {
    bool numeric = true;
    // The cells in row order as numbers, with the sheet's decimal separator; a cell that does not
    // convert is 0.
    std::vector<double> values;
};

// The spreadsheet assets live above the nodes; these are implemented beside them
// (core/scene/assets/ChartSheetReading.cpp).
// False when the id names no asset node or its asset holds no spreadsheet.
bool hasChartSheet(const AssetId& file);
// The column of that key, or none when there is no sheet or no such column.
std::optional<ChartColumn> chartColumn(const AssetId& file, int key);

} // namespace orrery
