#include "core/nodes/AssetNode.h"
#include "core/nodes/charts/ChartData.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/CsvAsset.h"
#include "core/values/AssetId.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/nodes/RectsNear.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace orrery::test {
namespace {

// A table handed to an asset node directly, as the asset manager would after loading it.
class HeldTable : public AssetBase {
public:
    explicit HeldTable(std::istream& csv) { table_.parseCSV(csv); }
    Type getType() const override { return Text; }
    AssetData* getData() override { return &table_; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper*) const override { return {}; }
    std::string getSource() const override { return "held"; }

private:
    CsvAsset table_;
};

// Columns of tests/data/charts/regions.csv: 0 month, 1 share (1, 1, 2, then empty), 2 north, 3 south,
// 4 note (text).
class ChartTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        std::ifstream csv(std::string(ORRERY_SOURCE_DIR) + "/tests/data/charts/regions.csv");
        regions = table(csv);
    }

    AssetNode* table(std::istream& csv) {
        tables.push_back(std::make_unique<HeldTable>(csv));
        auto* node = add<AssetNode>("asset");
        node->updateAsset(tables.back().get());
        return node;
    }

    NodeBase* generator(const std::string& type, AssetNode* file) {
        NodeBase* node = add(type);
        node->setAttr("file", Var(AssetId{file, {}}));
        return node;
    }

    // Series of a bar chart on the given columns, in that order.
    static void setSeries(NodeBase* bars, std::initializer_list<double> columns) {
        for (double column : columns) {
            const int index = bars->insertIndexForAttribute("series", -1);
            bars->setAttr("series." + std::to_string(index) + ".column", Var(column));
        }
    }

    static std::vector<Rect> boxes(const PolyMesh& mesh) {
        std::vector<Rect> result;
        for (const PolyMesh& piece : mesh.submeshes)
            result.push_back(piece.geometry()->boundingRect());
        return result;
    }

    std::vector<std::unique_ptr<HeldTable>> tables;
    AssetNode* regions = nullptr;
};

void expectBoxes(const std::vector<Rect>& actual, const std::vector<Rect>& expected, double tolerance) {
    expectRectsNear(actual, expected, tolerance);
}

Rect box(double x, double y, double w, double h) {
    return rectAt(x, y, w, h);
}

TEST_F(ChartTest, PieSlices) {
    const double r = 200;
    const double cut = r * std::sqrt(0.5);
    const struct {
        const char* name;
        double column;
        double angleMode;
        double angle;
        double minimumSliceAngle;
        std::vector<Rect> slices;
    } cases[] = {
        {"shares of the angle", 1, 0, 360, 0, {box(-r, 0, r, r), box(-r, -r, r, r), box(0, -r, r, 2 * r)}},
        {"shares of a turn, drawn up to the angle", 1, 1, 135, 0, {box(-r, 0, r, r), box(-r, -cut, r, cut)}},
        // North is 10, 20, then 30 in small values that merge into one last slice.
        {"small slices merged",
         2,
         0,
         360,
         40,
         {box(-r * std::sin(1.0471975512), 0, r * std::sin(1.0471975512), r), box(-r, -r, r, r * 1.5),
          box(0, -r, r, 2 * r)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* pie = generator("pieChart", regions);
        pie->setAttr("column", Var(c.column));
        pie->setAttr("angleMode", Var(c.angleMode));
        pie->setAttr("angle", Var(c.angle));
        pie->setAttr("minimumSliceAngle", Var(c.minimumSliceAngle));
        pie->setAttr("radius", Var(r));
        const PolyMesh mesh = meshOf(pie, "out");
        expectBoxes(boxes(mesh), c.slices, 0.5);
        const std::vector<Color> palette = chartPalette(int(c.slices.size()));
        for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
            ASSERT_TRUE(mesh.submeshes[i].fill);
            EXPECT_EQ(mesh.submeshes[i].fill->color, palette[i]) << i;
        }
    }
}

TEST_F(ChartTest, PieWithoutData) {
    std::istringstream csv("a\nx\n");
    AssetNode* text = table(csv);
    const struct {
        const char* name;
        AssetNode* file;
        double column;
        double angle;
        bool message;
    } cases[] = {
        {"no asset", nullptr, 1, 360, false},   {"missing column", regions, 9, 360, false},
        {"no angle", regions, 1, 0, false},     {"a column far outside", regions, 1e300, 360, false},
        {"text column", regions, 4, 360, true}, {"only text", text, 0, 360, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* pie = generator("pieChart", c.file);
        pie->setAttr("column", Var(c.column));
        pie->setAttr("angle", Var(c.angle));
        const PolyMesh mesh = meshOf(pie, "out");
        EXPECT_TRUE(mesh.submeshes.empty());
        EXPECT_EQ(mesh.geometry()->empty(), !c.message);
    }
}

TEST_F(ChartTest, PieSweepsOfNearlyCancellingValuesStayWithinATurn) {
    std::istringstream csv("value\n1\n-0.999999999\n");
    NodeBase* pie = generator("pieChart", table(csv));
    pie->setAttr("radius", Var(100.0));
    const PolyMesh mesh = meshOf(pie, "out");
    ASSERT_FALSE(mesh.submeshes.empty());
    for (const Rect& slice : boxes(mesh)) {
        EXPECT_LE(slice.size.x, 200.5);
        EXPECT_LE(slice.size.y, 200.5);
    }
}

TEST_F(ChartTest, BarStacks) {
    // North and south over all ten months range from -5 to 20: 100 units of height make a scale of 4.
    const struct {
        const char* name;
        std::vector<double> series;
        double gapBetweenStacks;
        std::vector<Rect> firstBar;
        size_t pieces;
    } cases[] = {
        {"ascending columns from the bottom", {3, 2}, 0, {box(0, 0, 40, 40), box(0, 40, 40, 20)}, 20},
        // North alone ranges from 0 to 20: a scale of 5.
        {"one column once", {2, 2}, 0, {box(0, 0, 40, 50)}, 10},
        {"gaps between segments", {2, 3}, 4, {box(0, 0, 40, 38), box(0, 42, 40, 18)}, 20},
        {"a halfway blend with a loaded column", {2.5, 3}, 0, {box(0, 0, 40, 30), box(0, 30, 40, 20)}, 20},
        {"a blend with a column not loaded", {1.5}, 0, {box(0, 0, 40, 50)}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* bars = generator("barChart", regions);
        bars->setAttr("maximumHeight", Var(100.0));
        bars->setAttr("gapBetweenStacks", Var(c.gapBetweenStacks));
        for (double column : c.series)
            setSeries(bars, {column});
        const std::vector<Rect> pieces = boxes(meshOf(bars, "out"));
        ASSERT_EQ(pieces.size(), c.pieces);
        expectBoxes({pieces.begin(), pieces.begin() + c.firstBar.size()}, c.firstBar, 1e-4);
    }
}

TEST_F(ChartTest, BarsAdvanceAndGrowBothWays) {
    NodeBase* bars = generator("barChart", regions);
    bars->setAttr("maximumHeight", Var(100.0));
    setSeries(bars, {2, 3});
    const std::vector<Rect> pieces = boxes(meshOf(bars, "out"));
    ASSERT_EQ(pieces.size(), 20u);
    // March: north 0, then south -5 hangs below the bar's foot.
    expectBoxes({pieces[5]}, {box(100, -20, 40, 20)}, 1e-4);
}

// An animated series loads the columns of all its keys, so the scale holds over the animation.
TEST_F(ChartTest, AnAnimatedSeriesKeepsItsScale) {
    NodeBase* bars = generator("barChart", regions);
    bars->setAttr("maximumHeight", Var(100.0));
    setSeries(bars, {2});
    NodeBase* curve = add("animationCurve");
    addKey(curve, 0, 2.0);
    addKey(curve, 10, 3.0);
    connect(curve, "out", bars, "series.0.column");
    const std::vector<Rect> pieces = boxes(meshOf(bars, "out"));
    ASSERT_EQ(pieces.size(), 10u);
    // North and south range from -5 to 20: the scale of 4, not north's own 5.
    expectBoxes({pieces[0]}, {box(0, 0, 40, 40)}, 1e-4);
}

TEST_F(ChartTest, BarsWithoutData) {
    const struct {
        const char* name;
        std::vector<double> series;
        double xAxis;
    } cases[] = {
        {"no series", {}, 0},
        {"a series column missing", {2, 7}, 0},
        {"x axis missing", {2}, 12},
        {"nothing numeric", {4}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* bars = generator("barChart", regions);
        bars->setAttr("xAxisColumn", Var(c.xAxis));
        for (double column : c.series)
            setSeries(bars, {column});
        EXPECT_TRUE(meshOf(bars, "out").submeshes.empty());
    }
}

TEST_F(ChartTest, ChartShapeDrawsItsGenerator) {
    NodeBase* chart = add("chartShape");
    EXPECT_TRUE(meshOf(chart, "polyMesh").submeshes.empty());
    NodeBase* lines = generator("lineChart", regions);
    connect(lines, "id", chart, "generator");
    EXPECT_TRUE(meshOf(chart, "polyMesh").submeshes.empty());
    NodeBase* pie = generator("pieChart", regions);
    pie->setAttr("column", Var(1.0));
    NodeBase* other = add("chartShape");
    connect(pie, "id", other, "generator");
    EXPECT_EQ(meshOf(other, "polyMesh").submeshes.size(), 3u);
    pie->setAttr("column", Var(2.0));
    // Two of north's ten values are 0 and draw nothing; the slices of column 1 are gone.
    EXPECT_EQ(meshOf(other, "polyMesh").submeshes.size(), 8u);
    EXPECT_EQ(meshOf(pie, "out").submeshes.size(), 8u);
}

} // namespace
} // namespace orrery::test
