#include "core/nodes/charts/BarChart.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/charts/ChartData.h"
#include "core/nodes/charts/ChartSheet.h"
#include "core/util/KeyData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

struct BarIds {
    explicit BarIds(const NodeDefinition* definition)
        : file(getAttrId(definition, "file")), xAxisColumn(getAttrId(definition, "xAxisColumn")),
          series(getAttrId(definition, "series")), barWidth(getAttrId(definition, "barWidth")),
          gapBetweenBars(getAttrId(definition, "gapBetweenBars")),
          gapBetweenStacks(getAttrId(definition, "gapBetweenStacks")),
          maximumHeight(getAttrId(definition, "maximumHeight")),
          cornerRadius(getAttrId(definition, "cornerRadius")) {}

    int file, xAxisColumn, series, barWidth, gapBetweenBars, gapBetweenStacks, maximumHeight, cornerRadius;
};

// The column keys an animated series passes through: those of its keyframes on the curve's current
// layer.
void addKeyframeColumns(Attribute* column, std::set<int>& keys) {
    auto* curve = dynamic_cast<AnimationCurveNode*>(column->inputNode());
    if (!curve)
        return;
    const NodeBase* layer = curve->currentLayer();
    const AnimationCurveBase::KeyframeList keyframes =
        curve->layerKeyframes(layer ? layer->getId() : "Default");
    for (NodeBase* keyframe : keyframes) {
        const KeyData data = keyframe->getAttr("data").as<KeyData>();
        keys.insert(orrery::chartColumnKey(data.numValue));
    }
}

} // namespace

void BarChart::setup() {
    setNodeOutput("out", &BarChart::computePath);
}

void BarChart::computePath(Var& value, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(value);
    if (!mesh)
        return;
    // The graph computes an output into its previous value: pieces added to it would pile up.
    mesh->clear();
    static const BarIds ids(definition());
    AssetId file;
    manager.pull(manager.internal(ids.file), file);
    if (!orrery::hasChartSheet(file))
        return;
    double cornerRadius = 0.0, gapBars = 0.0, gapStacks = 0.0, barWidth = 0.0, xAxis = 0.0,
           maximumHeight = 0.0;
    manager.pull(manager.internal(ids.cornerRadius), cornerRadius);
    manager.pull(manager.internal(ids.gapBetweenBars), gapBars);
    manager.pull(manager.internal(ids.gapBetweenStacks), gapStacks);
    manager.pull(manager.internal(ids.barWidth), barWidth);
    manager.pull(manager.internal(ids.xAxisColumn), xAxis);
    manager.pull(manager.internal(ids.maximumHeight), maximumHeight);
    const std::optional<orrery::ChartColumn> axis = orrery::chartColumn(file, orrery::chartColumnKey(xAxis));
    if (!axis)
        return;
    const size_t rows = axis->values.size();

    Attribute* series = manager.internal(ids.series);
    const std::vector<Attribute*> entries = series ? series->getChildren() : std::vector<Attribute*>();
    std::set<int> stack;
    std::unordered_map<int, std::vector<double>> loaded;
    int low = 0;
    int high = 0;
    for (Attribute* entry : entries) {
        Attribute* column = entry->getChild(size_t{0});
        if (!column)
            continue;
        const int key = orrery::chartColumnKey(manager.value<double>(column));
        stack.insert(key);
        std::set<int> wanted{key};
        addKeyframeColumns(column, wanted);
        for (int want : wanted) {
            const std::optional<orrery::ChartColumn> found = orrery::chartColumn(file, want);
            if (!found)
                return;
            if (!found->numeric || loaded.count(want))
                continue;
            for (double v : found->values) {
                low = std::min(low, orrery::truncatedInt(v));
                high = std::max(high, orrery::truncatedInt(v));
            }
            loaded.emplace(want, found->values);
        }
    }
    for (Attribute* entry : entries) {
        Attribute* column = entry->getChild(size_t{0});
        if (!column)
            continue;
        const double c = manager.value<double>(column);
        const double f = std::fmod(c, 1.0);
        const int key = orrery::chartColumnKey(c);
        if (f == 0.0 || key == std::numeric_limits<int>::max())
            continue;
        const auto a = loaded.find(key);
        const auto b = loaded.find(key + 1);
        if (a == loaded.end() || b == loaded.end())
            continue;
        std::vector<double>& blended = a->second;
        blended.resize(std::max(blended.size(), b->second.size()), 0.0);
        for (size_t i = 0; i < blended.size(); ++i)
            blended[i] = blended[i] * (1.0 - f) + (i < b->second.size() ? b->second[i] : 0.0) * f;
    }
    const std::vector<Color> palette =
        orrery::chartPalette(int(std::min<size_t>(rows * loaded.size(), INT32_MAX)));
    // The range in 64 bits: a column from -2^31 to 2^31 - 1 would overflow an int difference.
    const int64_t range = int64_t(high) - int64_t(low);
    if (range == 0)
        return;
    const double scale = maximumHeight / double(range);
    double x = 0.0;
    size_t j = 0;
    for (size_t i = 0; i < rows; ++i) {
        double y = 0.0;
        for (int key : stack) {
            const auto column = loaded.find(key);
            // A value the column lacks counts as 0, as blending takes it.
            const double v = column != loaded.end() && i < column->second.size() ? column->second[i] : 0.0;
            double h = v * scale;
            h -= std::min(gapStacks * 0.5, std::abs(h));
            orrery::Path path;
            path.addRoundedRect(x, y, x + barWidth, y + h, cornerRadius, cornerRadius);
            if (j < palette.size())
                mesh->addSubmesh(PolyMesh(path, palette[j]));
            y += h + gapStacks;
            ++j;
        }
        x += barWidth + gapBars;
    }
}
