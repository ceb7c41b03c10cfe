#include "include/core/SkPath.h"
#include "include/pathops/SkPathOps.h"
#include "tests/skcompat/pathops/PathCompare.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using orrery::test::describePath;
using orrery::test::fillMismatch;
using orrery::test::pathFromJson;

SkPath rect(float l, float t, float r, float b) {
    return SkPath().addRect(SkRect::MakeLTRB(l, t, r, b));
}

SkPath circle(float x, float y, float r) {
    return SkPath().addCircle(x, y, r);
}

SkPath blob() {
    SkPath p;
    p.moveTo(0, 0);
    p.cubicTo(60, -40, 120, 40, 100, 100);
    p.cubicTo(60, 140, -20, 80, 0, 0);
    p.close();
    return p;
}

SkPath quadShape() {
    SkPath p;
    p.moveTo(10, 10);
    p.quadTo(90, 0, 80, 80);
    p.quadTo(0, 90, 10, 10);
    p.close();
    return p;
}

SkPath star(SkPathFillType fill) {
    SkPath p;
    p.moveTo(50, 0);
    p.lineTo(79, 90);
    p.lineTo(2, 35);
    p.lineTo(98, 35);
    p.lineTo(21, 90);
    p.close();
    p.setFillType(fill);
    return p;
}

SkPath ring(SkPathFillType fill) {
    SkPath p = circle(60, 60, 40);
    p.addCircle(60, 60, 20);
    p.setFillType(fill);
    return p;
}

// Two concentric rounded squares of cubics, both clockwise, filled even-odd.
SkPath cubicRing() {
    SkPath p;
    for (const float r : {40.0f, 20.0f}) {
        const float k = r * 0.55f;
        p.moveTo(60 + r, 60);
        p.cubicTo(60 + r, 60 + k, 60 + k, 60 + r, 60, 60 + r);
        p.cubicTo(60 - k, 60 + r, 60 - r, 60 + k, 60 - r, 60);
        p.cubicTo(60 - r, 60 - k, 60 - k, 60 - r, 60, 60 - r);
        p.cubicTo(60 + k, 60 - r, 60 + r, 60 - k, 60 + r, 60);
        p.close();
    }
    p.setFillType(SkPathFillType::kEvenOdd);
    return p;
}

SkPath inverse(SkPath p) {
    p.toggleInverseFillType();
    return p;
}

SkPath figureEight() {
    SkPath p;
    p.moveTo(0, 0);
    p.cubicTo(100, 100, 100, -100, 0, 0);
    p.cubicTo(-100, 100, -100, -100, 0, 0);
    return p;
}

struct Operands {
    const char* name;
    SkPath a;
    SkPath b;
};

std::vector<Operands> operands() {
    return {
        {"rectangles", rect(0, 0, 100, 100), rect(50, 50, 150, 150)},
        {"circles", circle(50, 50, 40), circle(90, 60, 35)},
        {"cubic blob and circle", blob(), circle(50, 50, 40)},
        {"quads and rectangle", quadShape(), rect(50, 50, 150, 150)},
        {"winding star and circle", star(SkPathFillType::kWinding), circle(50, 50, 30)},
        {"even-odd star and rectangle", star(SkPathFillType::kEvenOdd), rect(40, 20, 60, 100)},
        {"even-odd ring and rectangle", ring(SkPathFillType::kEvenOdd), rect(50, 0, 70, 150)},
        {"same circle twice", circle(50, 50, 40), circle(50, 50, 40)},
        {"shared edge", rect(0, 0, 50, 50), rect(50, 0, 100, 50)},
        {"empty and circle", SkPath(), circle(10, 10, 5)},
    };
}

const std::pair<SkPathOp, const char*> kOps[] = {{kDifference_SkPathOp, "difference"},
                                                 {kIntersect_SkPathOp, "intersect"},
                                                 {kUnion_SkPathOp, "union"},
                                                 {kXOR_SkPathOp, "xor"},
                                                 {kReverseDifference_SkPathOp, "reversedifference"}};

SkRect sampleArea(const SkPath& a, const SkPath& b) {
    SkRect r = a.getBounds();
    r.join(b.getBounds());
    r.outset(10, 10);
    return r;
}

// Tolerances: the two results may fill different points on at most 0.3% of a 160 by 160
// grid over both operands (boundaries drawn from flattened curves), and tight bounds agree
// within 0.05 units.
void expectSameResult(const SkPath& actual, const nlohmann::json& answer, const SkRect& area) {
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    const SkPath expected = pathFromJson(answer);
    EXPECT_EQ(actual.getFillType(), expected.getFillType());
    EXPECT_LE(fillMismatch(actual, expected, area), 0.003);
    EXPECT_EQ(orrery::test::hasCurves(actual), orrery::test::hasCurves(expected));
    if (!expected.isEmpty()) {
        const SkRect bounds = actual.computeTightBounds();
        const auto e = answer["bounds"].get<std::vector<float>>();
        EXPECT_NEAR(bounds.fLeft, e[0], 0.05f);
        EXPECT_NEAR(bounds.fTop, e[1], 0.05f);
        EXPECT_NEAR(bounds.fRight, e[2], 0.05f);
        EXPECT_NEAR(bounds.fBottom, e[3], 0.05f);
    } else {
        EXPECT_TRUE(actual.isEmpty()) << describePath(actual).dump();
    }
}

TEST(PathOps, OpMatchesSkia) {
    const std::vector<Operands> all = operands();
    nlohmann::json queries = nlohmann::json::array();
    for (const Operands& o : all) {
        for (const auto& [op, name] : kOps) {
            queries.push_back({{"op", "pathops.op"},
                               {"a", describePath(o.a)},
                               {"b", describePath(o.b)},
                               {"operation", name}});
        }
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    size_t q = 0;
    for (const Operands& o : all) {
        for (const auto& [op, name] : kOps) {
            SCOPED_TRACE(std::string(o.name) + " " + name);
            SkPath result;
            EXPECT_TRUE(Op(o.a, o.b, op, &result));
            expectSameResult(result, answers[q++], sampleArea(o.a, o.b));
        }
    }
}

TEST(PathOps, SimplifyAndAsWindingMatchSkia) {
    struct Case {
        const char* name;
        SkPath path;
        bool skiaWindingExact;
    };
    SkPath overlapping = circle(40, 40, 30);
    overlapping.addCircle(70, 40, 30);
    SkPath nested = rect(0, 0, 100, 100);
    nested.addRect(SkRect::MakeLTRB(10, 10, 90, 90));
    nested.addRect(SkRect::MakeLTRB(20, 20, 80, 80));
    nested.setFillType(SkPathFillType::kEvenOdd);
    SkPath crossing = rect(0, 0, 60, 60);
    crossing.addRect(SkRect::MakeLTRB(30, 30, 90, 90));
    crossing.setFillType(SkPathFillType::kEvenOdd);
    const Case cases[] = {
        {"winding star", star(SkPathFillType::kWinding), true},
        {"even-odd star", star(SkPathFillType::kEvenOdd), false},
        {"figure eight", figureEight(), true},
        {"overlapping circles", overlapping, true},
        {"even-odd ring", ring(SkPathFillType::kEvenOdd), false},
        {"even-odd cubic ring", cubicRing(), false},
        {"nested rectangles", nested, true},
        {"crossing rectangles", crossing, false},
        {"empty", SkPath(), true},
    };
    nlohmann::json queries = nlohmann::json::array();
    for (const Case& c : cases) {
        queries.push_back({{"op", "pathops.simplify"}, {"path", describePath(c.path)}});
        queries.push_back({{"op", "pathops.asWinding"}, {"path", describePath(c.path)}});
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    size_t q = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkRect area = sampleArea(c.path, c.path);
        SkPath simple;
        EXPECT_TRUE(Simplify(c.path, &simple));
        {
            SCOPED_TRACE("simplify");
            expectSameResult(simple, answers[q++], area);
        }
        SkPath winding;
        EXPECT_TRUE(AsWinding(c.path, &winding));
        const nlohmann::json& skiaWinding = answers[q++];
        {
            SCOPED_TRACE("as winding");
            EXPECT_EQ(winding.getFillType(), SkPathFillType::kWinding);
            // The same area as the source. skia's own result fills more than the source for
            // crossing contours and for some nested ones, so it is compared only where exact.
            EXPECT_LE(fillMismatch(winding, c.path, area), 0.003);
            if (c.skiaWindingExact) {
                expectSameResult(winding, skiaWinding, area);
            }
        }
    }
}

// CanvasKit cannot express inverse fills, so these compare with the plain-fill operation
// they amount to.
TEST(PathOps, InverseOperandsComplementTheirArea) {
    const SkPath c = circle(50, 50, 30);
    const SkPath r = rect(0, 0, 100, 100);
    struct Case {
        const char* name;
        SkPath a;
        SkPath b;
        SkPathOp op;
        SkPathOp plainOp; // on c and r
        bool swap;
        SkPathFillType fill;
    };
    const Case cases[] = {
        {"inverse circle and rectangle", inverse(c), r, kIntersect_SkPathOp, kReverseDifference_SkPathOp,
         false, SkPathFillType::kEvenOdd},
        {"rectangle minus inverse circle", r, inverse(c), kDifference_SkPathOp, kIntersect_SkPathOp, false,
         SkPathFillType::kEvenOdd},
        {"inverse circle or rectangle", inverse(c), r, kUnion_SkPathOp, kDifference_SkPathOp, false,
         SkPathFillType::kInverseEvenOdd},
        {"both inverse, intersected", inverse(c), inverse(r), kIntersect_SkPathOp, kUnion_SkPathOp, false,
         SkPathFillType::kInverseEvenOdd},
        {"inverse xor", inverse(c), r, kXOR_SkPathOp, kXOR_SkPathOp, false, SkPathFillType::kInverseEvenOdd},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SkPath result;
        ASSERT_TRUE(Op(k.a, k.b, k.op, &result));
        EXPECT_EQ(result.getFillType(), k.fill);
        SkPath plain;
        ASSERT_TRUE(Op(c, r, k.plainOp, &plain));
        if (k.fill == SkPathFillType::kInverseEvenOdd) {
            plain.toggleInverseFillType();
        }
        EXPECT_LE(fillMismatch(result, plain, SkRect::MakeLTRB(-20, -20, 120, 120)), 0.0);
    }
    SkPath simple;
    ASSERT_TRUE(Simplify(inverse(ring(SkPathFillType::kEvenOdd)), &simple));
    EXPECT_EQ(simple.getFillType(), SkPathFillType::kInverseEvenOdd);
    EXPECT_TRUE(simple.contains(60, 60));
    EXPECT_FALSE(simple.contains(30, 60));
    ASSERT_TRUE(AsWinding(inverse(ring(SkPathFillType::kEvenOdd)), &simple));
    EXPECT_EQ(simple.getFillType(), SkPathFillType::kInverseWinding);
    EXPECT_TRUE(simple.contains(60, 60));
    EXPECT_FALSE(simple.contains(30, 60));
}

TEST(PathOps, RectanglesGiveRectangles) {
    SkPath result;
    ASSERT_TRUE(Op(rect(0, 0, 100, 100), rect(50, 50, 150, 150), kIntersect_SkPathOp, &result));
    SkRect r;
    ASSERT_TRUE(result.isRect(&r));
    EXPECT_EQ(r, SkRect::MakeLTRB(50, 50, 100, 100));
    ASSERT_TRUE(Op(rect(0, 0, 100, 100), rect(50, 50, 150, 150), kUnion_SkPathOp, &result));
    EXPECT_EQ(result.getSegmentMasks(), SkPath::kLine_SegmentMask);
    EXPECT_EQ(result.countPoints(), 9); // eight corners and the line back to the start
}

TEST(PathOps, CurvesComeBackAsTheSourceCurves) {
    // Two disjoint circles united are the two circles, conic for conic.
    SkPath result;
    ASSERT_TRUE(Op(circle(0, 0, 10), circle(50, 0, 10), kUnion_SkPathOp, &result));
    EXPECT_EQ(result.getSegmentMasks(), SkPath::kConic_SegmentMask);
    // Overlapping circles: arcs of the two circles meeting where the circles cross.
    ASSERT_TRUE(Op(circle(50, 50, 40), circle(90, 60, 35), kUnion_SkPathOp, &result));
    EXPECT_EQ(result.getSegmentMasks(), SkPath::kConic_SegmentMask);
    SkPath::RawIter iter(result);
    SkPoint pts[4];
    for (SkPath::Verb v; (v = iter.next(pts)) != SkPath::kDone_Verb;) {
        if (v == SkPath::kConic_Verb) {
            const float d1 = SkPoint::Distance(pts[2], {50, 50}) - 40;
            const float d2 = SkPoint::Distance(pts[2], {90, 60}) - 35;
            EXPECT_LT(std::min(std::abs(d1), std::abs(d2)), 1e-3f);
        }
    }
    // A cubic cut in half keeps a cubic whose points lie on the source; the cut meets it
    // exactly, so the contour ends where it started.
    SkPath cubic;
    cubic.moveTo(0, 0);
    cubic.cubicTo(0, 100, 100, 100, 100, 0);
    cubic.close();
    ASSERT_TRUE(Op(cubic, rect(-10, -10, 50, 200), kIntersect_SkPathOp, &result));
    EXPECT_TRUE(result.getSegmentMasks() & SkPath::kCubic_SegmentMask);
    EXPECT_TRUE(result.contains(25, 40));
    EXPECT_FALSE(result.contains(75, 40));
    EXPECT_TRUE(result.isFinite());
    SkPoint last;
    ASSERT_TRUE(result.getLastPt(&last));
    EXPECT_LT(SkPoint::Distance(last, result.getPoint(0)), 1e-4f);
    float nearest = 1e9f;
    for (int i = 0; i < result.countPoints(); ++i) {
        nearest = std::min(nearest, SkPoint::Distance(result.getPoint(i), {50, 75}));
    }
    EXPECT_LT(nearest, 1e-4f); // the cut through the cubic's top
}

TEST(PathOps, ResultMayAliasAnOperand) {
    SkPath a = rect(0, 0, 10, 10);
    ASSERT_TRUE(Op(a, rect(5, 0, 20, 10), kDifference_SkPathOp, &a));
    EXPECT_EQ(a.computeTightBounds(), SkRect::MakeLTRB(0, 0, 5, 10));
    ASSERT_TRUE(Simplify(a, &a));
    EXPECT_EQ(a.computeTightBounds(), SkRect::MakeLTRB(0, 0, 5, 10));
}

TEST(PathOps, BuilderAppliesOperationsInOrder) {
    SkOpBuilder builder;
    builder.add(rect(0, 0, 100, 100), kUnion_SkPathOp);
    builder.add(rect(50, 0, 150, 100), kUnion_SkPathOp);
    builder.add(circle(75, 50, 20), kDifference_SkPathOp);
    SkPath result;
    ASSERT_TRUE(builder.resolve(&result));
    EXPECT_EQ(result.getFillType(), SkPathFillType::kEvenOdd);
    EXPECT_TRUE(result.contains(140, 50));
    EXPECT_FALSE(result.contains(75, 50));
    // resolve empties the builder; a first operation other than union combines with nothing.
    builder.add(rect(0, 0, 10, 10), kIntersect_SkPathOp);
    ASSERT_TRUE(builder.resolve(&result));
    EXPECT_TRUE(result.isEmpty());
    ASSERT_TRUE(builder.resolve(&result));
    EXPECT_TRUE(result.isEmpty());
}

TEST(PathOps, DegenerateInputIsDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SkPath nanPath;
    nanPath.moveTo(0, 0);
    nanPath.lineTo(nan, 10);
    nanPath.lineTo(10, 10);
    SkPath infPath;
    infPath.moveTo(0, 0);
    infPath.quadTo(inf, 0, 10, 10);
    SkPath result = rect(0, 0, 1, 1);
    for (const SkPath* bad : {&nanPath, &infPath}) {
        for (const auto& [op, name] : kOps) {
            SCOPED_TRACE(name);
            result = rect(0, 0, 1, 1);
            EXPECT_FALSE(Op(*bad, rect(0, 0, 5, 5), op, &result));
            EXPECT_TRUE(result.isEmpty());
            result = rect(0, 0, 1, 1);
            EXPECT_FALSE(Op(rect(0, 0, 5, 5), *bad, op, &result));
            EXPECT_TRUE(result.isEmpty());
        }
        result = rect(0, 0, 1, 1);
        EXPECT_FALSE(Simplify(*bad, &result));
        EXPECT_TRUE(result.isEmpty());
        EXPECT_FALSE(AsWinding(*bad, &result));
        EXPECT_TRUE(result.isEmpty());
    }

    SkPath coincident;
    coincident.moveTo(5, 5);
    coincident.lineTo(5, 5);
    coincident.cubicTo(5, 5, 5, 5, 5, 5);
    coincident.lineTo(30, 5);
    coincident.lineTo(30, 5);
    coincident.lineTo(30, 30);
    coincident.close();
    coincident.moveTo(50, 50); // a lone move
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 100);
    SkPath huge = rect(-1e30f, -1e30f, 1e30f, 1e30f);
    huge.addCircle(0, 0, 1e29f);
    struct Case {
        const char* name;
        SkPath a;
        SkPath b;
        SkPoint inside;
        SkPoint outside;
    };
    const Case cases[] = {
        {"coincident points", coincident, rect(0, 0, 20, 20), {25, 10}, {10, 25}},
        {"open line", line, rect(0, 0, 20, 20), {10, 5}, {30, 30}},
        {"huge coordinates", huge, rect(-2e30f, -1, 2e30f, 1), {5e29f, -2e29f}, {0, -5e30f}},
        {"empty operands", SkPath(), SkPath(), {1e9f, 1e9f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [op, name] : kOps) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(Op(c.a, c.b, op, &result));
            EXPECT_TRUE(result.isFinite());
            EXPECT_EQ(result.getFillType(), SkPathFillType::kEvenOdd);
        }
        ASSERT_TRUE(Op(c.a, c.b, kXOR_SkPathOp, &result));
        if (!c.a.isEmpty()) {
            EXPECT_TRUE(result.contains(c.inside.fX, c.inside.fY));
        }
        EXPECT_FALSE(result.contains(c.outside.fX, c.outside.fY));
    }
}

} // namespace
