#include "core/nodes/AssetNode.h"
#include "core/nodes/charts/ChartSheet.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/CsvAsset.h"

namespace orrery {

namespace {

const CsvAsset* sheetOf(const AssetId& file) {
    const auto* node = dynamic_cast<const AssetNode*>(file.node);
    AssetBase* asset = node ? node->asset() : nullptr;
    return asset ? dynamic_cast<const CsvAsset*>(asset->getData()) : nullptr;
}

} // namespace

bool hasChartSheet(const AssetId& file) {
    return sheetOf(file) != nullptr;
}

std::optional<ChartColumn> chartColumn(const AssetId& file, int key) {
    const CsvAsset* sheet = sheetOf(file);
    if (!sheet)
        return std::nullopt;
    const auto found = sheet->columns.find(key);
    if (found == sheet->columns.end())
        return std::nullopt;
    ChartColumn column;
    column.numeric = found->second.numeric;
    column.values.reserve(found->second.rows.size());
    for (const std::string& cell : found->second.rows)
        column.values.push_back(parseCsvNumber(cell, sheet->decimalSeparator).value_or(0.0));
    return column;
}

} // namespace orrery
