#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathUtils.h"
#include "include/core/SkStrokeRec.h"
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
using orrery::test::pathFromJson;

struct Shape {
    const char* name;
    std::function<SkPath()> make;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> list = {
        {"sharp polyline", [] { return SkPath().moveTo(0, 0).lineTo(50, 0).lineTo(20, 30).lineTo(60, 40); }},
        {"closed triangle", [] { return SkPath().moveTo(0, 0).lineTo(80, 10).lineTo(30, 60).close(); }},
        {"rectangle", [] { return SkPath().addRect(SkRect::MakeLTRB(10, 10, 90, 60)); }},
        {"thin rectangle", [] { return SkPath().addRect(SkRect::MakeLTRB(10, 10, 90, 14)); }},
        {"quad", [] { return SkPath().moveTo(0, 0).quadTo(50, 80, 100, 0); }},
        {"cubic s-curve", [] { return SkPath().moveTo(0, 0).cubicTo(30, 80, 70, -80, 100, 0); }},
        {"cubic loop", [] { return SkPath().moveTo(0, 0).cubicTo(100, 100, -50, 100, 50, 0); }},
        {"cubic cusp", [] { return SkPath().moveTo(0, 0).cubicTo(100, 100, 0, 100, 100, 0); }},
        {"circle", [] { return SkPath().addCircle(50, 50, 30); }},
        {"conic arc", [] { return SkPath().moveTo(0, 0).conicTo(50, 0, 50, 50, 0.5f).lineTo(0, 80); }},
        {"quad then line closed",
         [] { return SkPath().moveTo(0, 0).quadTo(40, -30, 80, 0).lineTo(40, 50).close(); }},
        {"two contours",
         [] { return SkPath().moveTo(0, 0).lineTo(30, 0).moveTo(0, 20).cubicTo(10, 40, 20, 0, 30, 20); }},
        {"zero-length line", [] { return SkPath().moveTo(10, 10).lineTo(10, 10); }},
        {"move and close", [] { return SkPath().moveTo(10, 10).close(); }},
        {"collinear cubic folding back", [] { return SkPath().moveTo(0, 0).cubicTo(60, 0, -20, 0, 40, 0); }},
        {"degenerate quad", [] { return SkPath().moveTo(5, 5).quadTo(5, 5, 5, 5); }},
        {"cubic starting with a repeated point",
         [] { return SkPath().moveTo(0, 0).cubicTo(0, 0, 100, 0, 100, 100); }},
        {"cubic ending with a repeated point",
         [] { return SkPath().moveTo(0, 0).cubicTo(50, 50, 100, 100, 100, 100); }},
        {"zero-length segment between lines",
         [] { return SkPath().moveTo(0, 0).lineTo(50, 0).lineTo(50, 0).lineTo(50, 50); }},
        {"closed zero-length line", [] { return SkPath().moveTo(10, 10).lineTo(10, 10).close(); }},
        {"line turning straight back", [] { return SkPath().moveTo(0, 0).lineTo(50, 0).lineTo(0, 0); }},
        {"very sharp turn", [] { return SkPath().moveTo(0, 0).lineTo(100, 0).lineTo(0, 1); }},
        {"heavy conic", [] { return SkPath().moveTo(0, 0).conicTo(50, 0, 50, 50, 10); }},
        {"closed cubic back to its start",
         [] { return SkPath().moveTo(0, 0).cubicTo(10, 10, 10, 10, 0, 0).close(); }},
    };
    return list;
}

struct Style {
    float width;
    SkPaint::Cap cap;
    SkPaint::Join join;
    float miter;
    float resScale;
};

const char* capName(SkPaint::Cap cap) {
    return cap == SkPaint::kRound_Cap ? "round" : cap == SkPaint::kSquare_Cap ? "square" : "butt";
}

const char* joinName(SkPaint::Join join) {
    return join == SkPaint::kRound_Join ? "round" : join == SkPaint::kBevel_Join ? "bevel" : "miter";
}

const Style kStyles[] = {
    {10, SkPaint::kButt_Cap, SkPaint::kMiter_Join, 4, 1},
    {10, SkPaint::kRound_Cap, SkPaint::kRound_Join, 4, 1},
    {6, SkPaint::kSquare_Cap, SkPaint::kBevel_Join, 4, 1},
    {8, SkPaint::kButt_Cap, SkPaint::kMiter_Join, 1.2f, 1},
    {3, SkPaint::kRound_Cap, SkPaint::kMiter_Join, 10, 4},
};

// A stroking paint with the style's width, cap and join (the miter limit left at its default).
SkPaint strokePaint(const Style& s) {
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(s.width);
    paint.setStrokeCap(s.cap);
    paint.setStrokeJoin(s.join);
    return paint;
}

SkPath strokeWith(const SkPath& src, const Style& s) {
    SkPaint paint = strokePaint(s);
    paint.setStrokeMiter(s.miter);
    SkPath dst;
    EXPECT_TRUE(skpathutils::FillPathWithPaint(src, paint, &dst, nullptr, s.resScale));
    return dst;
}

// The stroker follows skia's construction step by step, so on these inputs it produces
// the same verbs; points agree to 2e-3 (float rounding in a different operation order).
TEST(Stroke, MatchesSkiaOutlines) {
    nlohmann::json queries = nlohmann::json::array();
    for (const Shape& shape : shapes()) {
        for (const Style& s : kStyles) {
            queries.push_back({{"op", "stroke.path"},
                               {"path", describePath(shape.make())},
                               {"width", s.width},
                               {"miter", s.miter},
                               {"cap", capName(s.cap)},
                               {"join", joinName(s.join)},
                               {"precision", s.resScale}});
        }
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    size_t q = 0;
    for (const Shape& shape : shapes()) {
        for (const Style& s : kStyles) {
            const nlohmann::json& answer = answers[q++];
            SCOPED_TRACE(std::string(shape.name) + ", width " + std::to_string(s.width) + " " +
                         capName(s.cap) + " " + joinName(s.join) + " miter " + std::to_string(s.miter) +
                         " res " + std::to_string(s.resScale));
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
            const SkPath expected = pathFromJson(answer);
            const SkPath actual = strokeWith(shape.make(), s);
            EXPECT_TRUE(orrery::test::samePath(actual, expected, 2e-3f));
        }
    }
}

TEST(Stroke, RoundJoinsAndCapsAreConics) {
    const SkPath src = SkPath().moveTo(0, 0).lineTo(50, 0).lineTo(50, 50);
    const SkPath out = strokeWith(src, {10, SkPaint::kRound_Cap, SkPaint::kRound_Join, 4, 1});
    EXPECT_TRUE(out.getSegmentMasks() & SkPath::kConic_SegmentMask);
    EXPECT_FALSE(out.getSegmentMasks() & (SkPath::kQuad_SegmentMask | SkPath::kCubic_SegmentMask));
}

TEST(Stroke, ClosedContourGivesOuterAndInnerContours) {
    const SkPath src = SkPath().moveTo(0, 0).lineTo(100, 0).lineTo(50, 80).close();
    const SkPath out = strokeWith(src, {4, SkPaint::kButt_Cap, SkPaint::kMiter_Join, 4, 1});
    int moves = 0;
    int closes = 0;
    SkPath::RawIter iter(out);
    SkPoint pts[4];
    for (SkPath::Verb v; (v = iter.next(pts)) != SkPath::kDone_Verb;) {
        moves += v == SkPath::kMove_Verb;
        closes += v == SkPath::kClose_Verb;
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(closes, 2);
    // The band between the contours is filled, the middle is not.
    EXPECT_TRUE(out.contains(50, 0));
    EXPECT_FALSE(out.contains(50, 30));
}

TEST(Stroke, StrokeRecStylesAndInflation) {
    struct Case {
        const char* name;
        SkPaint::Style style;
        float width;
        SkPaint::Join join;
        SkPaint::Cap cap;
        float miter;
        SkStrokeRec::Style expected;
        float inflation;
    };
    const Case cases[] = {
        {"fill", SkPaint::kFill_Style, 10, SkPaint::kMiter_Join, SkPaint::kButt_Cap, 4,
         SkStrokeRec::kFill_Style, 0},
        {"hairline", SkPaint::kStroke_Style, 0, SkPaint::kMiter_Join, SkPaint::kButt_Cap, 4,
         SkStrokeRec::kHairline_Style, 1},
        {"miter", SkPaint::kStroke_Style, 10, SkPaint::kMiter_Join, SkPaint::kButt_Cap, 4,
         SkStrokeRec::kStroke_Style, 20},
        {"round", SkPaint::kStroke_Style, 10, SkPaint::kRound_Join, SkPaint::kButt_Cap, 4,
         SkStrokeRec::kStroke_Style, 5},
        {"square cap", SkPaint::kStroke_Style, 10, SkPaint::kBevel_Join, SkPaint::kSquare_Cap, 4,
         SkStrokeRec::kStroke_Style, 5 * SK_ScalarSqrt2},
        {"stroke and fill", SkPaint::kStrokeAndFill_Style, 4, SkPaint::kRound_Join, SkPaint::kButt_Cap, 4,
         SkStrokeRec::kStrokeAndFill_Style, 2},
        {"hairline and fill is fill", SkPaint::kStrokeAndFill_Style, 0, SkPaint::kRound_Join,
         SkPaint::kButt_Cap, 4, SkStrokeRec::kFill_Style, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkPaint paint;
        paint.setStyle(c.style);
        paint.setStrokeWidth(c.width);
        paint.setStrokeJoin(c.join);
        paint.setStrokeCap(c.cap);
        paint.setStrokeMiter(c.miter);
        const SkStrokeRec rec(paint);
        EXPECT_EQ(rec.getStyle(), c.expected);
        EXPECT_FLOAT_EQ(rec.getInflationRadius(), c.inflation);
        EXPECT_EQ(rec.needToApply(), c.expected == SkStrokeRec::kStroke_Style ||
                                         c.expected == SkStrokeRec::kStrokeAndFill_Style);
        SkPath dst;
        EXPECT_EQ(rec.applyToPath(&dst, SkPath().addCircle(0, 0, 10)), rec.needToApply());
    }
}

TEST(Stroke, StrokeRecSetters) {
    SkStrokeRec rec(SkStrokeRec::kFill_InitStyle);
    EXPECT_TRUE(rec.isFillStyle());
    rec.setStrokeStyle(0, true);
    EXPECT_TRUE(rec.isFillStyle()); // a hairline plus fill is a fill
    rec.setStrokeStyle(3);
    EXPECT_EQ(rec.getStyle(), SkStrokeRec::kStroke_Style);
    rec.setStrokeParams(SkPaint::kRound_Cap, SkPaint::kBevel_Join, 2);
    EXPECT_EQ(rec.getCap(), SkPaint::kRound_Cap);
    EXPECT_EQ(rec.getJoin(), SkPaint::kBevel_Join);
    EXPECT_EQ(rec.getMiter(), 2);
    rec.setHairlineStyle();
    EXPECT_TRUE(rec.isHairlineStyle());
    rec.setResScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rec.getResScale(), 1);
}

TEST(Stroke, StrokeAndFillCoversTheInside) {
    SkPaint paint;
    paint.setStyle(SkPaint::kStrokeAndFill_Style);
    paint.setStrokeWidth(4);
    const SkPath src = SkPath().moveTo(0, 0).cubicTo(100, 0, 100, 100, 0, 100).close();
    SkPath dst;
    EXPECT_TRUE(paint.getFillPath(src, &dst));
    EXPECT_TRUE(dst.contains(40, 50));
    EXPECT_TRUE(dst.contains(-1.5f, 50));
    EXPECT_FALSE(dst.contains(-3, 50));
}

// The stroke precision follows the largest scale of the matrix, as skia's resScale does.
TEST(Stroke, FillPathTakesItsPrecisionFromTheMatrix) {
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(6);
    paint.setStrokeJoin(SkPaint::kRound_Join);
    const SkPath src = SkPath().moveTo(0, 0).cubicTo(100, -40, -20, 90, 60, 60).lineTo(10, 80);
    SkPath coarse, fine, viaMatrix, viaUtils;
    EXPECT_TRUE(paint.getFillPath(src, &coarse, nullptr, 1));
    EXPECT_TRUE(paint.getFillPath(src, &fine, nullptr, 8));
    ASSERT_GT(fine.countVerbs(), coarse.countVerbs());
    const SkMatrix ctm = SkMatrix::RotateDeg(30).postScale(8, 8).postTranslate(5, 7);
    EXPECT_TRUE(paint.getFillPath(src, &viaMatrix, nullptr, ctm));
    EXPECT_TRUE(skpathutils::FillPathWithPaint(src, paint, &viaUtils, nullptr, ctm));
    EXPECT_EQ(viaMatrix.countVerbs(), fine.countVerbs());
    EXPECT_EQ(viaMatrix, viaUtils);
}

TEST(Stroke, HairlineAndFillResults) {
    SkPaint paint;
    const SkPath src = SkPath().addCircle(0, 0, 10);
    SkPath dst;
    EXPECT_TRUE(skpathutils::FillPathWithPaint(src, paint, &dst));
    EXPECT_EQ(dst, src);
    paint.setStyle(SkPaint::kStroke_Style);
    EXPECT_FALSE(skpathutils::FillPathWithPaint(src, paint, &dst)); // width 0: hairline
    EXPECT_EQ(dst, src);
}

TEST(Stroke, DegenerateInputIsDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        SkPath path;
        bool ok;
    };
    const SkPath nanPath = SkPath().moveTo(0, 0).lineTo(nan, 4);
    const SkPath infPath = SkPath().moveTo(0, 0).cubicTo(inf, 0, 1, 1, 2, 2);
    const SkPath huge = SkPath().moveTo(-1e30f, 0).cubicTo(1e30f, 1e30f, -1e30f, 1e30f, 1e30f, 0);
    const SkPath coincident =
        SkPath().moveTo(5, 5).lineTo(5, 5).cubicTo(5, 5, 5, 5, 5, 5).lineTo(20, 5).lineTo(20, 5);
    const Case cases[] = {
        {"empty", SkPath(), true},
        {"NaN point", nanPath, false},
        {"infinite control", infPath, false},
        {"huge cubic", huge, true},
        {"coincident points", coincident, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Style& s : kStyles) {
            SkPath dst;
            const bool ok = skpathutils::FillPathWithPaint(c.path, strokePaint(s), &dst);
            if (!c.ok) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(dst.isEmpty());
            }
            EXPECT_TRUE(dst.isFinite());
        }
    }
}

} // namespace
