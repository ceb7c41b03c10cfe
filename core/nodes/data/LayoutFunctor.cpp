#include "core/nodes/data/LayoutFunctor.h"

namespace orrery {

RowSettings::RowSettings(std::size_t count) {
    verticalAlignments.reserve(count);
    horizontalAlignments.reserve(count);
    columnSpans.reserve(count);
    rowSpans.reserve(count);
    useCells.reserve(count);
    cellPositions.reserve(count);
    scales.reserve(count);
}

} // namespace orrery
