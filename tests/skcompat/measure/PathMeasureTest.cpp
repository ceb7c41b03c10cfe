#include "include/core/SkContourMeasure.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathMeasure.h"
#include "tests/skcompat/pathops/PathCompare.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using orrery::test::describePath;
using orrery::test::pathFromJson;

struct Case {
    const char* name;
    SkPath path;
    bool forceClosed;
    float resScale;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    SkPath lines;
    lines.moveTo(0, 0);
    lines.lineTo(30, 40);
    lines.lineTo(30, 0);
    out.push_back({"lines", lines, false, 1});
    out.push_back({"lines force-closed", lines, true, 1});
    SkPath quad;
    quad.moveTo(0, 0);
    quad.quadTo(100, 0, 100, 100);
    out.push_back({"quad", quad, false, 1});
    out.push_back({"quad fine", quad, false, 8});
    SkPath conic;
    conic.moveTo(0, 0);
    conic.conicTo(100, 0, 100, 100, 0.3f);
    conic.conicTo(100, 200, 0, 200, 4);
    out.push_back({"conics", conic, false, 1});
    SkPath cubic;
    cubic.moveTo(0, 0);
    cubic.cubicTo(100, 100, -50, 100, 50, 0);
    cubic.close();
    out.push_back({"closed cubic loop", cubic, false, 1});
    out.push_back({"circle", SkPath().addCircle(50, 50, 40), false, 1});
    SkPath multi;
    multi.moveTo(0, 0);
    multi.lineTo(10, 0);
    multi.moveTo(5, 5); // a zero-length contour is skipped
    multi.lineTo(5, 5);
    multi.moveTo(0, 20);
    multi.cubicTo(10, 40, 20, 0, 30, 20);
    multi.lineTo(30, 20);
    multi.lineTo(40, 30);
    out.push_back({"several contours", multi, false, 1});
    SkPath tiny;
    tiny.moveTo(1e6f, 1e6f);
    tiny.lineTo(1e6f + 0.01f, 1e6f);
    tiny.lineTo(1e6f + 100, 1e6f);
    out.push_back({"steps lost in a large distance", tiny, false, 1});
    return out;
}

// Fractions of each contour's length where positions and tangents are compared.
std::vector<float> distances(float length) {
    std::vector<float> d = {-5, 0};
    for (int i = 1; i < 40; ++i) {
        d.push_back(length * i / 40);
    }
    d.push_back(length);
    d.push_back(length + 5);
    return d;
}

// Lengths agree to 1e-4 relative; positions to 1e-3 of the size; tangents to 1e-3.
TEST(PathMeasure, MatchesSkia) {
    const std::vector<Case> all = cases();
    nlohmann::json queries = nlohmann::json::array();
    for (const Case& c : all) {
        // First ask for lengths, then positions at fractions of each.
        SkContourMeasureIter iter(c.path, c.forceClosed, c.resScale);
        std::vector<float> ds;
        if (auto m = iter.next()) {
            ds = distances(m->length());
        }
        queries.push_back({{"op", "measure.contours"},
                           {"path", describePath(c.path)},
                           {"forceClosed", c.forceClosed},
                           {"resScale", c.resScale},
                           {"distances", ds},
                           {"segment", {ds.empty() ? 0 : ds[5], ds.empty() ? 0 : ds[30], true}}});
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.name);
        const nlohmann::json& contours = answers[i];
        ASSERT_TRUE(contours.is_array()) << contours.dump();
        const std::vector<float> ds = queries[i]["distances"].get<std::vector<float>>();
        const std::vector<float> seg = queries[i]["segment"].get<std::vector<float>>();
        SkContourMeasureIter iter(c.path, c.forceClosed, c.resScale);
        size_t k = 0;
        for (sk_sp<SkContourMeasure> m = iter.next(); m; m = iter.next(), ++k) {
            SCOPED_TRACE("contour " + std::to_string(k));
            ASSERT_LT(k, contours.size());
            const nlohmann::json& expected = contours[k];
            const float length = expected["length"].get<float>();
            EXPECT_NEAR(m->length(), length, 1e-4f * length);
            EXPECT_EQ(m->isClosed(), expected["closed"].get<bool>());
            if (k == 0) {
                for (size_t d = 0; d < ds.size(); ++d) {
                    SCOPED_TRACE("distance " + std::to_string(ds[d]));
                    SkPoint pos;
                    SkVector tan;
                    ASSERT_TRUE(m->getPosTan(ds[d], &pos, &tan));
                    const auto e = expected["postan"][d].get<std::vector<float>>();
                    const float size = std::max(1.0f, length);
                    EXPECT_NEAR(pos.fX, e[0], 1e-3f * size);
                    EXPECT_NEAR(pos.fY, e[1], 1e-3f * size);
                    EXPECT_NEAR(tan.fX, e[2], 1e-3f);
                    EXPECT_NEAR(tan.fY, e[3], 1e-3f);
                }
                SkPath piece;
                ASSERT_TRUE(m->getSegment(seg[0], seg[1], &piece, true));
                EXPECT_TRUE(orrery::test::samePath(piece, pathFromJson(expected["segment"]), 1e-3f * length));
            }
        }
        EXPECT_EQ(k, contours.size());
    }
}

TEST(PathMeasure, WalksContoursAndAnswersMatrices) {
    SkPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.moveTo(0, 10);
    path.lineTo(0, 30);
    path.close();
    SkPathMeasure measure(path, false);
    EXPECT_FLOAT_EQ(measure.getLength(), 10);
    EXPECT_FALSE(measure.isClosed());
    SkMatrix m;
    ASSERT_TRUE(measure.getMatrix(5, &m));
    EXPECT_EQ(m.mapXY(0, 1), SkPoint::Make(5, 1));
    ASSERT_TRUE(measure.nextContour());
    EXPECT_FLOAT_EQ(measure.getLength(), 40); // down and back up again
    EXPECT_TRUE(measure.isClosed());
    ASSERT_TRUE(measure.getMatrix(5, &m, SkPathMeasure::kGetTangent_MatrixFlag));
    const SkPoint rotated = m.mapXY(1, 0);
    EXPECT_NEAR(rotated.fX, 0, 1e-6f);
    EXPECT_NEAR(rotated.fY, 1, 1e-6f);
    ASSERT_TRUE(measure.getMatrix(30, &m, SkPathMeasure::kGetPosition_MatrixFlag));
    EXPECT_EQ(m.mapXY(0, 0), SkPoint::Make(0, 20));
    SkPath piece;
    EXPECT_FALSE(measure.getSegment(10, 5, &piece, true));
    // An empty range gives a zero-length line, which strokes with caps.
    EXPECT_TRUE(measure.getSegment(5, 5, &piece, true));
    ASSERT_EQ(piece.countVerbs(), 2);
    EXPECT_EQ(piece.getPoint(0), piece.getPoint(1));
    EXPECT_FALSE(measure.nextContour());
    EXPECT_EQ(measure.getLength(), 0);
    SkPoint pos;
    EXPECT_FALSE(measure.getPosTan(1, &pos, nullptr));
}

TEST(PathMeasure, SegmentWithoutMoveContinuesThePath) {
    SkPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.lineTo(10, 10);
    SkPathMeasure measure(path, false);
    SkPath out;
    out.moveTo(-5, 0);
    ASSERT_TRUE(measure.getSegment(5, 15, &out, false));
    SkPath expected;
    expected.moveTo(-5, 0);
    expected.lineTo(10, 0);
    expected.lineTo(10, 5);
    EXPECT_TRUE(orrery::test::samePath(out, expected, 1e-5f));
}

TEST(PathMeasure, DegenerateInputIsDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SkPath nanPath;
    nanPath.moveTo(0, 0);
    nanPath.lineTo(nan, 1);
    SkPath infPath;
    infPath.moveTo(0, 0);
    infPath.quadTo(inf, 0, 1, 1);
    SkPath points;
    points.moveTo(3, 3);
    points.lineTo(3, 3);
    points.cubicTo(3, 3, 3, 3, 3, 3);
    points.close();
    SkPath huge;
    huge.moveTo(-3e38f, 0);
    huge.lineTo(3e38f, 0); // the length overflows to infinity
    const SkPath paths[] = {SkPath(), nanPath, infPath, points, huge};
    for (const SkPath& p : paths) {
        SkPathMeasure measure(p, true);
        EXPECT_EQ(measure.getLength(), 0);
        EXPECT_FALSE(measure.nextContour());
    }
    SkPathMeasure none;
    none.setPath(nullptr, false);
    EXPECT_EQ(none.getLength(), 0);

    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(10, 0);
    SkPathMeasure measure(line, false);
    SkPoint pos;
    SkVector tan;
    EXPECT_FALSE(measure.getPosTan(nan, &pos, &tan));
    SkPath out;
    EXPECT_FALSE(measure.getSegment(nan, 5, &out, true));
    EXPECT_TRUE(measure.getSegment(-inf, inf, &out, true));
}

} // namespace
