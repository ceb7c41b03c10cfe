#include "core/nodes/shapes/SimpleBlendShape.h"
#include "core/nodes/distributions/ShapeDistributions.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;

// An open polyline of "count" points on a parabola.
class Polyline : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &Polyline::calcShape);
    }
    void calcShape(Var& out, InputManager& in) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh)
            return;
        orrery::Path path;
        const int count = in.value<int>(getActiveAttribute("count"));
        for (int i = 0; i < count; ++i) {
            const num2<double> p{10.0 * i, 0.5 * i * i - 3};
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        *mesh = PolyMesh(path);
        applyCommon(out, in);
    }
};

struct Logged {
    float value;
    int freq;
    double amp;
    double phase;
};

class SimpleBlendShapeTest : public ShapeGraphTest {
protected:
    void SetUp() override {
        ShapeGraphTest::SetUp();
        NodeDefinition* polyline = registry.definition("shape")->createInherited("testPolyline");
        polyline->addAttribute("count", "int");
        polyline->getAttribute("polyMesh")->addTriggers({"count"});
        polyline->setCreator([] { return std::make_unique<Polyline>(); });
        registry.registerDefinitions(polyline);
        log.clear();
    }

    std::vector<Logged> logged() {
        std::vector<Logged> result;
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.level, spdlog::level::debug);
            Logged entry{};
            EXPECT_EQ(std::sscanf(line.text.c_str(), "fftOut: %f freq: %d amp: %lf phase: %lf", &entry.value,
                                  &entry.freq, &entry.amp, &entry.phase),
                      4)
                << line.text;
            result.push_back(entry);
        }
        return result;
    }
};

TEST_F(SimpleBlendShapeTest, LogsEachBinOfTheSampledPath) {
    struct Case {
        int points;
        std::vector<int> freqs;
    };
    const Case cases[] = {
        {2, {0, -1, 1, -2}},
        {4, {0, -1, 1, -2, 2, -3, 3, -4}},
        {8, {0, -1, 1, -2, 2, -3, 3, -4, 4, -5, 5, -6, 6, -7, 7, -8}},
        // Lengths other than powers of two are not transformed.
        {0, {}},
        {3, {}},
        {12, {}},
    };
    NodeBase* source = add("testPolyline");
    NodeBase* node = add("testFft");
    connect(source, "id", node, "inputPath");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        source->setAttr("count", Var(c.points));
        log.clear();
        node->getAttr("polyMesh");
        const std::vector<Logged> lines = logged();
        ASSERT_EQ(lines.size(), c.freqs.size());
        if (lines.empty())
            continue;
        // A plain discrete transform of the same samples is the oracle.
        const std::vector<double> samples =
            samplePathPoints(*source->getAttr("polyMesh").as<PolyMesh>().geometry(), c.points);
        const int n = int(samples.size());
        std::vector<std::complex<double>> bins(samples.size());
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                bins[size_t(k)] +=
                    double(float(samples[size_t(j)])) * std::polar(1.0, -2 * std::numbers::pi * k * j / n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[size_t(i)].freq, c.freqs[size_t(i)]);
            const int f = (c.freqs[size_t(i)] + n) % n;
            const std::complex<double> bin = bins[size_t(f)];
            const double tolerance = 1e-4 * (1 + std::abs(bin));
            EXPECT_NEAR(lines[size_t(i)].amp, std::abs(bin) / n, tolerance);
            const double expected = i <= n / 2 ? bins[size_t(i)].real() : bins[size_t(i - n / 2)].imag();
            EXPECT_NEAR(lines[size_t(i)].value, expected, tolerance);
            if (std::abs(bin.real()) > 1e-3) {
                EXPECT_NEAR(lines[size_t(i)].phase, std::atan2(bin.real(), bin.imag()), 1e-4);
            }
        }
    }
}

TEST_F(SimpleBlendShapeTest, OwnMeshPassesThroughUnchanged) {
    NodeBase* node = add("testFft");
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xff112233u))));
    connect(material, "out", node, "material");
    // Without an input nothing runs, not even the pipeline.
    EXPECT_FALSE(meshOf(node, "polyMesh").fill.has_value());

    NodeBase* source = add("testPolyline");
    source->setAttr("count", Var(2));
    connect(source, "id", node, "inputPath");
    const PolyMesh mesh = meshOf(node, "polyMesh");
    EXPECT_TRUE(mesh.geometry()->empty());
    EXPECT_EQ(mesh.fill.value().color, Color(0xff112233u));
}

} // namespace
