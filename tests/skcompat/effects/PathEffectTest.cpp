#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathMeasure.h"
#include "include/core/SkStrokeRec.h"
#include "include/effects/SkDashPathEffect.h"
#include "include/effects/SkTrimPathEffect.h"
#include "tests/skcompat/pathops/PathCompare.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using orrery::test::describePath;
using orrery::test::pathFromJson;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::vector<std::pair<const char*, SkPath>> sources() {
    std::vector<std::pair<const char*, SkPath>> out;
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    out.emplace_back("line", line);
    SkPath poly;
    poly.moveTo(0, 0);
    poly.lineTo(40, 0);
    poly.lineTo(40, 30);
    poly.lineTo(10, 50);
    out.emplace_back("polyline", poly);
    SkPath curves;
    curves.moveTo(0, 0);
    curves.cubicTo(30, 80, 70, -80, 100, 0);
    curves.quadTo(150, 50, 100, 100);
    curves.conicTo(50, 100, 50, 50, 0.7f);
    out.emplace_back("curves", curves);
    out.emplace_back("closed circle", SkPath().addCircle(50, 50, 30));
    SkPath two;
    two.moveTo(0, 0);
    two.lineTo(20, 0);
    two.close();
    two.moveTo(0, 10);
    two.lineTo(0, 40);
    out.emplace_back("two contours", two);
    return out;
}

SkPath dash(const SkPath& src, float on, float off, float phase) {
    const SkScalar intervals[] = {on, off};
    sk_sp<SkPathEffect> effect = SkDashPathEffect::Make(intervals, 2, phase);
    EXPECT_TRUE(effect);
    SkStrokeRec rec(SkStrokeRec::kHairline_InitStyle);
    SkPath dst;
    EXPECT_TRUE(effect->filterPath(&dst, src, &rec, nullptr));
    return dst;
}

// The dashes are the same pieces as skia's; points within 1e-3 of the size.
TEST(DashPathEffect, MatchesSkia) {
    struct Pattern {
        float on, off, phase;
    };
    const Pattern patterns[] = {{10, 5, 0}, {7, 3, 4}, {3, 9, -20}, {0, 6, 0}, {25, 0.5f, 100}};
    nlohmann::json queries = nlohmann::json::array();
    for (const auto& [name, path] : sources()) {
        for (const Pattern& p : patterns) {
            queries.push_back({{"op", "stroke.dash"},
                               {"path", describePath(path)},
                               {"on", p.on},
                               {"off", p.off},
                               {"phase", p.phase}});
        }
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    size_t q = 0;
    for (const auto& [name, path] : sources()) {
        for (const Pattern& p : patterns) {
            SCOPED_TRACE(std::string(name) + " dash " + std::to_string(p.on) + "/" + std::to_string(p.off) +
                         " phase " + std::to_string(p.phase));
            const nlohmann::json& answer = answers[q++];
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
            EXPECT_TRUE(
                orrery::test::samePath(dash(path, p.on, p.off, p.phase), pathFromJson(answer), 1e-3f * 100));
        }
    }
}

TEST(DashPathEffect, OnLengthsAndCounts) {
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    const SkPath dashed = dash(line, 10, 5, 0);
    SkPathMeasure measure(dashed, false);
    int count = 0;
    do { // 0-10, 15-25, ..., 90-100
        EXPECT_NEAR(measure.getLength(), 10, 1e-4f);
        ++count;
    } while (measure.nextContour());
    EXPECT_EQ(count, 7);
}

TEST(DashPathEffect, ValidityRules) {
    struct Case {
        const char* name;
        std::vector<float> intervals;
        float phase;
        bool valid;
    };
    const Case cases[] = {
        {"pair", {4, 2}, 0, true},
        {"four", {4, 2, 1, 2}, 3, true},
        {"odd count", {4, 2, 1}, 0, false},
        {"single", {4}, 0, false},
        {"none", {}, 0, false},
        {"negative", {4, -1}, 0, false},
        {"zero sum", {0, 0}, 0, false},
        {"zero on", {0, 3}, 0, true},
        {"infinite interval", {kInf, 1}, 0, false},
        {"NaN interval", {kNaN, 1}, 0, false},
        {"NaN phase", {1, 1}, kNaN, false},
        {"infinite phase", {1, 1}, kInf, false},
        {"sum overflows", {3e38f, 3e38f}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sk_sp<SkPathEffect> effect =
            SkDashPathEffect::Make(c.intervals.data(), static_cast<int>(c.intervals.size()), c.phase);
        EXPECT_EQ(effect != nullptr, c.valid);
    }
}

TEST(DashPathEffect, ReportsItsPatternAndSkipsFills) {
    const SkScalar intervals[] = {4, 2, 1, 3};
    const sk_sp<SkPathEffect> effect = SkDashPathEffect::Make(intervals, 4, -3);
    SkPathEffect::DashInfo info;
    ASSERT_EQ(effect->asADash(&info), SkPathEffect::kDash_DashType);
    EXPECT_EQ(info.fCount, 4);
    EXPECT_FLOAT_EQ(info.fPhase, 7); // a negative phase counts back from the pattern length
    SkScalar copy[4] = {};
    info.fIntervals = copy;
    ASSERT_EQ(effect->asADash(&info), SkPathEffect::kDash_DashType);
    EXPECT_EQ(copy[2], 1);
    EXPECT_EQ(SkTrimPathEffect::Make(0.2f, 0.4f)->asADash(nullptr), SkPathEffect::kNone_DashType);

    SkStrokeRec fill(SkStrokeRec::kFill_InitStyle);
    SkPath dst;
    EXPECT_FALSE(effect->filterPath(&dst, SkPath().addCircle(0, 0, 5), &fill, nullptr));
}

TEST(DashPathEffect, ButtStrokedLineBecomesRectangles) {
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(4);
    const SkScalar intervals[] = {10, 10};
    paint.setPathEffect(SkDashPathEffect::Make(intervals, 2, 0));
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(50, 0);
    SkPath dst;
    ASSERT_TRUE(paint.getFillPath(line, &dst));
    EXPECT_TRUE(dst.contains(5, 1.5f));
    EXPECT_FALSE(dst.contains(15, 0));
    EXPECT_TRUE(dst.contains(45, -1.5f));
    EXPECT_FALSE(dst.contains(5, 2.5f));
}

TEST(DashPathEffect, TooManyDashesGiveUp) {
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(1e7f, 0);
    const SkScalar intervals[] = {1, 1};
    SkStrokeRec rec(SkStrokeRec::kHairline_InitStyle);
    SkPath dst;
    EXPECT_FALSE(SkDashPathEffect::Make(intervals, 2, 0)->filterPath(&dst, line, &rec, nullptr));
    EXPECT_TRUE(dst.isEmpty());
}

SkPath trim(const SkPath& src, float start, float stop, SkTrimPathEffect::Mode mode) {
    const sk_sp<SkPathEffect> effect = SkTrimPathEffect::Make(start, stop, mode);
    if (!effect) {
        return src;
    }
    SkStrokeRec rec(SkStrokeRec::kHairline_InitStyle);
    SkPath dst;
    EXPECT_TRUE(effect->filterPath(&dst, src, &rec, nullptr));
    return dst;
}

// The trimmed path is skia's, points within 1e-3 of the size.
TEST(TrimPathEffect, MatchesSkia) {
    struct Range {
        float start, stop;
        bool inverted;
    };
    const Range ranges[] = {{0.1f, 0.6f, false}, {0.25f, 0.75f, true}, {0, 0.3f, true}, {0.5f, 1, false},
                            {0.7f, 0.2f, false}, {-1, 0.5f, false},    {0.4f, 3, true}};
    nlohmann::json queries = nlohmann::json::array();
    for (const auto& [name, path] : sources()) {
        for (const Range& r : ranges) {
            queries.push_back({{"op", "stroke.trim"},
                               {"path", describePath(path)},
                               {"start", r.start},
                               {"stop", r.stop},
                               {"complement", r.inverted}});
        }
    }
    const nlohmann::json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), queries.size());
    size_t q = 0;
    for (const auto& [name, path] : sources()) {
        for (const Range& r : ranges) {
            SCOPED_TRACE(std::string(name) + " trim " + std::to_string(r.start) + ".." +
                         std::to_string(r.stop) + (r.inverted ? " inverted" : ""));
            const nlohmann::json& answer = answers[q++];
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
            const auto mode =
                r.inverted ? SkTrimPathEffect::Mode::kInverted : SkTrimPathEffect::Mode::kNormal;
            EXPECT_TRUE(
                orrery::test::samePath(trim(path, r.start, r.stop, mode), pathFromJson(answer), 0.1f));
        }
    }
}

TEST(TrimPathEffect, MakeRules) {
    using Mode = SkTrimPathEffect::Mode;
    struct Case {
        const char* name;
        float start, stop;
        Mode mode;
        bool made;
    };
    const Case cases[] = {
        {"keeps everything", 0, 1, Mode::kNormal, false},
        {"beyond both ends", -1, 2, Mode::kNormal, false},
        {"part", 0.2f, 0.8f, Mode::kNormal, true},
        {"reversed normal keeps nothing", 0.8f, 0.2f, Mode::kNormal, true},
        {"inverted removes nothing", 0.8f, 0.2f, Mode::kInverted, false},
        {"inverted pinned to nothing", 2, 3, Mode::kInverted, false},
        {"inverted everything", 0, 1, Mode::kInverted, true},
        {"NaN", kNaN, 0.5f, Mode::kNormal, false},
        {"infinite", 0, kInf, Mode::kInverted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkTrimPathEffect::Make(c.start, c.stop, c.mode) != nullptr, c.made);
    }
    SkPath line;
    line.moveTo(0, 0);
    line.lineTo(10, 0);
    EXPECT_TRUE(trim(line, 0.8f, 0.2f, Mode::kNormal).isEmpty());
    EXPECT_TRUE(trim(line, 0, 1, Mode::kInverted).isEmpty());
}

} // namespace
