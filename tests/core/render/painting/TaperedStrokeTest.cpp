#include "core/render/painting/TaperedStroke.h"
#include "core/geometry/Path.h"
#include "core/geometry/Stroke.h"
#include "include/core/SkPaint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Profile = std::vector<std::pair<double, double>>;

orrery::Path polyline(std::initializer_list<num2<double>> points) {
    orrery::Path path;
    bool first = true;
    for (const num2<double>& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return path;
}

SkPath outline(const orrery::Path& path, const Profile& profile, SkPaint::Cap cap,
               SkPaint::Join join = SkPaint::kBevel_Join, double capCentres = 0) {
    Stroke stroke;
    stroke.tapered = true;
    stroke.taperProfile = profile;
    stroke.capCentres = capCentres;
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(10);
    paint.setStrokeCap(cap);
    paint.setStrokeJoin(join);
    paint.setStrokeMiter(10);
    return orrery::taperedStrokePath(path, stroke, paint);
}

int contourCount(const SkPath& path) {
    int count = 0;
    SkPath::RawIter iter(path);
    SkPoint points[4];
    for (SkPath::Verb verb; (verb = iter.next(points)) != SkPath::kDone_Verb;)
        count += verb == SkPath::kMove_Verb ? 1 : 0;
    return count;
}

TEST(TaperedStroke, OutlinesReachAsFarAsTheirWidthsCapsAndJoins) {
    const orrery::Path line = polyline({{0, 0}, {100, 0}});
    const orrery::Path corner = polyline({{0, 0}, {100, 0}, {50, 50}});
    const orrery::Path reversal = polyline({{0, 0}, {100, 0}, {0, 10}});
    orrery::Path quadratic;
    quadratic.moveTo({0, 0});
    quadratic.quadTo({50, 50}, {100, 0});
    const Profile constant{{0, 100}, {1, 100}};
    const Profile growing{{0, 0}, {1, 100}};
    struct Case {
        const char* name;
        SkPath outline;
        SkRect bounds;
    };
    const Case cases[] = {
        {"constant width, butt ends", outline(line, constant, SkPaint::kButt_Cap), {0, -5, 100, 5}},
        {"constant width, round ends", outline(line, constant, SkPaint::kRound_Cap), {-5, -5, 105, 5}},
        {"square caps are drawn round", outline(line, constant, SkPaint::kSquare_Cap), {-5, -5, 105, 5}},
        {"a pointed start", outline(line, growing, SkPaint::kButt_Cap), {0, -5, 100, 5}},
        // The end is pulled back so that the cap circle, which touches both sides, centres on the end.
        {"a tapered round end",
         outline(line, growing, SkPaint::kRound_Cap),
         {0, -4.9938f, 104.9938f, 4.9938f}},
        {"cap centres at 100 keep the end where it is",
         outline(line, growing, SkPaint::kRound_Cap, SkPaint::kBevel_Join, 100),
         {0, -5.0062f, 105.2562f, 5.0062f}},
        {"a bevel join adds no corner",
         outline(corner, constant, SkPaint::kButt_Cap, SkPaint::kBevel_Join),
         {0, -5, 103.5355f, 53.5355f}},
        {"a miter join reaches the corner of the outer sides",
         outline(corner, constant, SkPaint::kButt_Cap, SkPaint::kMiter_Join),
         {0, -5, 112.0711f, 53.5355f}},
        {"a round join arcs around the corner",
         outline(corner, constant, SkPaint::kButt_Cap, SkPaint::kRound_Join),
         {0, -5, 105, 53.5355f}},
        {"a near reversal is beyond the miter limit",
         outline(reversal, constant, SkPaint::kButt_Cap, SkPaint::kMiter_Join),
         {-0.4975f, -5, 100.4975f, 14.9752f}},
        {"a contour of curves that are not measured is a dot at its end",
         outline(quadratic, constant, SkPaint::kRound_Cap),
         {95, -5, 105, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkRect bounds = c.outline.computeTightBounds();
        EXPECT_NEAR(bounds.left(), c.bounds.left(), 2e-3);
        EXPECT_NEAR(bounds.top(), c.bounds.top(), 2e-3);
        EXPECT_NEAR(bounds.right(), c.bounds.right(), 2e-3);
        EXPECT_NEAR(bounds.bottom(), c.bounds.bottom(), 2e-3);
    }
}

TEST(TaperedStroke, AnInteriorProfilePointCutsTheContourAtItsShareOfTheLength) {
    const SkPath pinched =
        outline(polyline({{0, 0}, {40, 0}, {100, 0}}), {{0, 100}, {0.5, 0}, {1, 100}}, SkPaint::kButt_Cap);
    EXPECT_TRUE(pinched.contains(25, 2));
    EXPECT_FALSE(pinched.contains(50, 0.5f));
    EXPECT_FALSE(pinched.contains(50, -0.5f));
    EXPECT_TRUE(pinched.contains(75, 2));
    EXPECT_EQ(contourCount(pinched), 1);
}

TEST(TaperedStroke, DotsContoursAndEmptyOutlines) {
    const orrery::Path tiny = polyline({{5, 5}, {5, 5.0005}});
    const SkRect shrinking = outline(tiny, {{0, 100}, {1, 50}}, SkPaint::kRound_Cap).computeTightBounds();
    EXPECT_NEAR(shrinking.left(), 0, 1e-3);
    EXPECT_NEAR(shrinking.top(), 0, 1e-3);
    EXPECT_NEAR(shrinking.width(), 10, 1e-3);
    const SkRect growing = outline(tiny, {{0, 50}, {1, 100}}, SkPaint::kRound_Cap).computeTightBounds();
    EXPECT_NEAR(growing.centerY(), 5.0005, 1e-3);
    EXPECT_TRUE(outline(tiny, {{0, 100}, {1, 100}}, SkPaint::kButt_Cap).isEmpty());

    orrery::Path two = polyline({{0, 0}, {50, 0}});
    two.append(polyline({{0, 30}, {50, 30}}));
    EXPECT_EQ(contourCount(outline(two, {{0, 100}, {1, 100}}, SkPaint::kRound_Cap, SkPaint::kRound_Join)), 2);

    // A closed square is stroked as an open path from its first corner back to it, capped there.
    orrery::Path square;
    square.addScreenRect(0, 0, 40, 40);
    const SkPath closed = outline(square, {{0, 100}, {1, 100}}, SkPaint::kRound_Cap, SkPaint::kMiter_Join);
    EXPECT_EQ(contourCount(closed), 1);
    EXPECT_TRUE(closed.contains(20, 2));
    EXPECT_FALSE(closed.contains(20, 20));

    EXPECT_TRUE(outline(polyline({{0, 0}, {100, 0}}), {{0, 100}}, SkPaint::kRound_Cap).isEmpty());
}

} // namespace
