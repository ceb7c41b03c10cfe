#include "core/geometry/Path.h"

#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

namespace {

using orrery::Path;

nlohmann::json commands(const Path& p) {
    nlohmann::json cmds = nlohmann::json::array();
    SkPath::RawIter iter(p.path);
    SkPoint pts[4];
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            cmds.push_back({0, pts[0].fX, pts[0].fY});
            break;
        case SkPath::kLine_Verb:
            cmds.push_back({1, pts[1].fX, pts[1].fY});
            break;
        case SkPath::kQuad_Verb:
            cmds.push_back({2, pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY});
            break;
        case SkPath::kConic_Verb:
            cmds.push_back({3, pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY, iter.conicWeight()});
            break;
        case SkPath::kCubic_Verb:
            cmds.push_back({4, pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY, pts[3].fX, pts[3].fY});
            break;
        default:
            cmds.push_back({5});
            break;
        }
    }
    return cmds;
}

const char* fillName(SkPathFillType fill) {
    switch (fill) {
    case SkPathFillType::kEvenOdd:
        return "evenodd";
    case SkPathFillType::kInverseWinding:
        return "inverse-winding";
    case SkPathFillType::kInverseEvenOdd:
        return "inverse-evenodd";
    default:
        return "winding";
    }
}

nlohmann::json describe(const Path& p) {
    return {{"cmds", commands(p)}, {"fill", fillName(p.fillRule())}};
}

// Booleans are compared with skia by which of a grid of sample points they cover; the
// samples sit off the edges so that curve flattening cannot flip them.
TEST(PathBooleansTest, MatchSkiaOnSampledPoints) {
    Path square;
    square.addRect(0, 0, 100, 100);
    Path circle;
    circle.addEllipse({100, 50}, {40, 40}, false);
    Path bowtie;
    bowtie.moveTo({0, 0});
    bowtie.lineTo({100, 100});
    bowtie.lineTo({100, 0});
    bowtie.lineTo({0, 100});
    bowtie.close();
    Path hole;
    hole.addRect(0, 0, 100, 100);
    hole.addRect(25, 25, 75, 75);
    hole.setFillRule(SkPathFillType::kEvenOdd);

    struct Case {
        const char* name;
        const char* operation;
        Path result;
        Path a, b;
    };
    const Case cases[] = {
        {"intersect", "intersect", square.intersected(circle), square, circle},
        {"union", "union", square.united(circle), square, circle},
        {"difference", "difference", square.differenced(circle), square, circle},
        {"simplify", "simplify", bowtie.simplified(), bowtie, Path()},
        {"as winding", "winding", hole.asWinding(), hole, Path()},
    };
    nlohmann::json samples = nlohmann::json::array();
    for (double y = 3.3; y < 110; y += 7.1) {
        for (double x = 1.7; x < 150; x += 7.3) {
            samples.push_back({x, y});
        }
    }
    nlohmann::json queries = nlohmann::json::array();
    for (const Case& c : cases) {
        queries.push_back({{"op", "geometry.op"},
                           {"operation", c.operation},
                           {"a", describe(c.a)},
                           {"b", describe(c.b)},
                           {"points", samples}});
    }
    const nlohmann::json results = orrery::test::skref(queries);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(results[i].value("ok", false)) << results[i].dump();
        for (size_t s = 0; s < samples.size(); ++s) {
            const double x = samples[s][0];
            const double y = samples[s][1];
            EXPECT_EQ(cases[i].result.contains({x, y}), results[i]["contains"][s].get<bool>())
                << "at " << x << ", " << y;
        }
    }
}

TEST(PathBooleansTest, IntersectingWithAnEmptyPathIsEmpty) {
    Path square;
    square.addRect(0, 0, 10, 10);
    EXPECT_TRUE(square.intersected(Path()).empty());
    EXPECT_TRUE(Path().intersected(square).empty());
    EXPECT_TRUE(Path().intersected(Path()).empty());
}

} // namespace
