#include "core/nodes/charts/PieChart.h"

#include "core/geometry/MeshUtils.h"
#include "core/geometry/PathBevel.h"
#include "core/geometry/PathOffset.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/charts/ChartData.h"
#include "core/nodes/charts/ChartSheet.h"
#include "core/text/PathText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

struct PieIds {
    explicit PieIds(const NodeDefinition* definition)
        : file(getAttrId(definition, "file")), angleMode(getAttrId(definition, "angleMode")),
          column(getAttrId(definition, "column")), angle(getAttrId(definition, "angle")),
          minimumSliceAngle(getAttrId(definition, "minimumSliceAngle")),
          automaticColors(getAttrId(definition, "automaticColors")), radius(getAttrId(definition, "radius")),
          innerRadius(getAttrId(definition, "innerRadius")),
          cornerRadius(getAttrId(definition, "cornerRadius")), gap(getAttrId(definition, "gap")) {}

    int file, angleMode, column, angle, minimumSliceAngle, automaticColors, radius, innerRadius, cornerRadius,
        gap;
};

double valueAt(const std::optional<orrery::ChartColumn>& column, size_t i) {
    return column && i < column->values.size() ? column->values[i] : 0.0;
}

} // namespace

void PieChart::setup() {
    setNodeOutput("out", &PieChart::computePath);
}

void PieChart::computePath(Var& value, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(value);
    if (!mesh)
        return;
    // The graph computes an output into its previous value: pieces added to it would pile up.
    mesh->clear();
    static const PieIds ids(definition());
    AssetId file;
    manager.pull(manager.internal(ids.file), file);
    if (!orrery::hasChartSheet(file))
        return;
    double m = 0.0, c = 0.0, k = 0.0, g = 0.0, a = 0.0;
    bool automatic = false;
    manager.pull(manager.internal(ids.angleMode), m);
    manager.pull(manager.internal(ids.column), c);
    manager.pull(manager.internal(ids.cornerRadius), k);
    manager.pull(manager.internal(ids.gap), g);
    manager.pull(manager.internal(ids.automaticColors), automatic);
    manager.pull(manager.internal(ids.angle), a);
    if (a == 0.0)
        return;
    const int key = orrery::chartColumnKey(c);
    const std::optional<orrery::ChartColumn> first = orrery::chartColumn(file, key);
    if (!first)
        return;
    if (!first->numeric) {
        mesh->setGeometry(orrery::MakePathFromText("Column data is not numeric.", 36));
        return;
    }
    const double f = std::fmod(c, 1.0);
    std::optional<orrery::ChartColumn> second;
    if (f != 0.0 && key < std::numeric_limits<int>::max())
        second = orrery::chartColumn(file, key + 1);
    const size_t n = second ? std::max(first->values.size(), second->values.size()) : first->values.size();
    std::vector<double> values(n);
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        values[i] = valueAt(second, i) * f + valueAt(first, i) * (1.0 - f);
        sum += values[i];
    }
    if (values.empty() || sum == 0.0)
        return;

    const double minimum = manager.value<double>(manager.internal(ids.minimumSliceAngle));
    std::vector<double> slices;
    double merged = 0.0;
    for (double v : values) {
        if (minimum > (a / sum) * v)
            merged += v;
        else
            slices.push_back(v);
    }
    if (merged > 0.0)
        slices.push_back(merged);
    const std::vector<Color> palette =
        automatic ? orrery::chartPalette(int(slices.size())) : std::vector<Color>();
    const double total = m == 1.0 ? 360.0 : a;
    const std::function<double(int)> corner = [k](int) { return k; };

    Attribute* radiusAttr = manager.internal(ids.radius);
    Attribute* innerAttr = manager.internal(ids.innerRadius);
    const context::Scope<context::Count> count(manager, int(slices.size()));
    double start = 0.0;
    int index = 0;
    for (double v : slices) {
        const context::Scope<context::Index> sliceIndex(manager, index);
        const double r1 = manager.value<double>(radiusAttr);
        const double r2 = manager.value<double>(innerAttr);
        const double sweep = (total / sum) * v;
        if (sweep == 0.0)
            continue;
        const double end = start + sweep;
        // One turn at most is drawn: values that nearly cancel give sweeps of billions of degrees.
        const double arcEnd = std::clamp(m == 1.0 ? std::min(end, a) : end, start - 360.0, start + 360.0);
        orrery::Path path = orrery::MeshUtils::createArcShape(start, arcEnd, std::min(r1, r2),
                                                              std::max(r1, r2), std::nullopt);
        if (k > 0.0)
            path = orrery::bevelPath(path, orrery::BevelMode::Round, corner, false);
        if (g > 0.0)
            path = orrery::offsetPath(path, -g, false, false);
        if (automatic && size_t(index) < palette.size())
            mesh->addSubmesh(PolyMesh(path, palette[size_t(index)]));
        else
            mesh->addSubmesh(PolyMesh(path));
        const bool advance = m != 1.0 || end < a;
        if (!advance)
            break;
        ++index;
        start = end;
    }
}
