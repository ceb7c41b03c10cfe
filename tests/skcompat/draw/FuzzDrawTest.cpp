#include "include/core/SkPath.h"
#include "include/utils/SkParsePath.h"
#include "tests/skcompat/support/DrawScript.h"
#include "tests/skcompat/support/PathJson.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::test::DrawCase;
using orrery::test::DrawScript;

// Generated drawings compared with the reference: random SVG path text (every command, absolute and
// relative), filled or stroked, on a small surface that the shapes overrun, so that clipping, curves,
// crossings and joins all come up. The seed is fixed; a failure names its case.
constexpr int kSize = 40;
constexpr uint32_t kSeed = 20261218;

// Numbers from the engine's raw output: the standard distributions differ between libraries.
class Generator {
public:
    explicit Generator(uint32_t seed) : fRng(seed) {}
    int below(int n) { return static_cast<int>(fRng() % static_cast<uint32_t>(n)); }
    double between(double lo, double hi) { return lo + (hi - lo) * (fRng() / 4294967296.0); }
    bool chance(int percent) { return this->below(100) < percent; }

private:
    std::mt19937 fRng;
};

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// One contour or more of every SVG path command, relative ones included.
std::string svgPath(Generator& g) {
    const auto coordinate = [&] { return number(g.between(-6, kSize + 6)); };
    const auto offset = [&] { return number(g.between(-18, 18)); };
    std::string svg;
    const int contours = 1 + g.below(3);
    for (int c = 0; c < contours; ++c) {
        svg += "M" + coordinate() + " " + coordinate();
        const int segments = 1 + g.below(6);
        for (int s = 0; s < segments; ++s) {
            const bool relative = g.chance(30);
            const auto point = [&] {
                return relative ? offset() + " " + offset() : coordinate() + " " + coordinate();
            };
            switch (g.below(7)) {
            case 0:
            case 1:
                svg += std::string(relative ? "l" : "L") + point();
                break;
            case 2:
                svg += std::string(relative ? "q" : "Q") + point() + " " + point();
                break;
            case 3:
                svg += std::string(relative ? "c" : "C") + point() + " " + point() + " " + point();
                break;
            case 4:
                svg += std::string(relative ? "a" : "A") + number(g.between(1, 25)) + " " +
                       number(g.between(1, 25)) + " " + number(g.between(0, 360)) + " " +
                       (g.chance(50) ? "1" : "0") + " " + (g.chance(50) ? "1" : "0") + " " + point();
                break;
            case 5:
                svg += std::string(relative ? "h" : "H") + (relative ? offset() : coordinate());
                break;
            default:
                svg += std::string(relative ? "s" : "S") + point() + " " + point();
                break;
            }
        }
        if (g.chance(70)) {
            svg += "Z";
        }
    }
    return svg;
}

json paint(Generator& g) {
    json p = {{"color", {1, 1, 1, 1}}, {"aa", !g.chance(15)}};
    if (g.chance(40)) {
        static const char* const kCaps[] = {"butt", "round", "square"};
        static const char* const kJoins[] = {"miter", "round", "bevel"};
        p["style"] = "stroke";
        p["aa"] = true;
        p["strokeWidth"] = std::stod(number(g.between(0.5, 7)));
        p["cap"] = kCaps[g.below(3)];
        p["join"] = kJoins[g.below(3)];
        p["miter"] = std::stod(number(g.between(1, 6)));
    }
    return p;
}

std::vector<std::string> svgPaths(Generator& g, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(svgPath(g));
    }
    return paths;
}

// Verbs alike, and points and weights within kNear. Arcs whose radii must grow to reach their end point
// are ill-conditioned (the centre comes from the square root of a difference near zero), so the last-bit
// differences between one maths library's arctangents and sines and another's move their points by
// up to a few hundredths of a pixel.
::testing::AssertionResult sameCommands(const json& ours, const json& reference) {
    constexpr double kNear = 0.05;
    if (ours.size() != reference.size()) {
        return ::testing::AssertionFailure() << ours.dump() << "\nvs\n" << reference.dump();
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        bool same = ours[i].size() == reference[i].size() && ours[i][0] == reference[i][0];
        for (size_t j = 1; same && j < ours[i].size(); ++j) {
            same = std::abs(ours[i][j].get<double>() - reference[i][j].get<double>()) <= kNear;
        }
        if (!same) {
            return ::testing::AssertionFailure()
                   << "command " << i << ": " << ours[i].dump() << " vs " << reference[i].dump();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(FuzzDraw, SvgPathTextParsesAsTheReferenceParsesIt) {
    Generator g(kSeed);
    const std::vector<std::string> paths = svgPaths(g, 1500);
    json queries = json::array();
    for (const std::string& svg : paths) {
        queries.push_back({{"op", "path.describe"}, {"path", {{"svg", svg}}}});
    }
    const json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        SkPath path;
        ASSERT_TRUE(SkParsePath::FromSVGString(paths[i].c_str(), &path));
        EXPECT_TRUE(sameCommands(orrery::test::pathToCmds(path), answers[i]["cmds"]));
    }
}

// How the drawings of one kind compare: cases whose every pixel is within 2 of the reference, and the
// case with the most pixels beyond that.
struct Tally {
    int cases = 0;
    int matching = 0;
    int worstPixels = 0;
    std::string worstCase;
};

// Pixels of ours more than 2 from the reference in any channel.
int pixelsApart(const orrery::test::RgbaImage& ours, const orrery::test::RgbaImage& reference) {
    int apart = 0;
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            const auto a = ours.at(x, y), b = reference.at(x, y);
            bool far = false;
            for (int c = 0; c < 4; ++c) {
                far |= std::abs(int(a[size_t(c)]) - int(b[size_t(c)])) > 2;
            }
            apart += far;
        }
    }
    return apart;
}

// Where our drawing still differs from skia's, it is in a few pixels: where edges cross (skia's
// approximations there are not all reproduced), at pixel centres an aliased edge passes within
// rounding of (our aliased fill decides by the exact edge, skia by its fixed-point stepping), and
// along stroke outlines (whose curves are approximated a little differently). Each kind keeps a share
// of exact matches and a bound on how many pixels any one case may miss by, so that a fault showing
// in more cases or more pixels fails.
struct Expectation {
    const char* kind;
    double matchingShare;
    int worstPixels;
};

constexpr Expectation kExpectations[] = {
    {"anti-aliased fill", 0.65, 48},
    {"aliased fill", 0.25, 32},
    {"stroke", 0.3, 64},
};

TEST(FuzzDraw, FilledAndStrokedPathsMatchTheReference) {
    Generator g(kSeed + 1);
    std::vector<json> draws;
    std::vector<std::string> names;
    std::vector<std::string> kinds;
    json queries = json::array();
    for (int i = 0; i < 1500; ++i) {
        const std::string svg = svgPath(g);
        const char* fill = g.chance(50) ? "winding" : "evenodd";
        const json p = paint(g);
        const json draw = {
            {"width", kSize},
            {"height", kSize},
            {"calls", {{{"call", "drawPath"}, {"path", {{"svg", svg}, {"fill", fill}}}, {"paint", p}}}}};
        kinds.push_back(p.contains("style")   ? "stroke"
                        : p["aa"].get<bool>() ? "anti-aliased fill"
                                              : "aliased fill");
        names.push_back(std::to_string(i) + " " + p.dump() + " " + fill + " " + svg);
        json query = draw;
        query["op"] = "draw";
        queries.push_back(query);
        draws.push_back(draw);
    }
    const json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), draws.size());
    std::map<std::string, Tally> tallies;
    for (size_t i = 0; i < draws.size(); ++i) {
        const orrery::test::RgbaImage ours = DrawScript::draw(draws[i]);
        const orrery::test::RgbaImage reference = DrawScript::fromReference(answers[i]);
        ASSERT_EQ(ours.pixels.size(), reference.pixels.size()) << names[i];
        const int apart = pixelsApart(ours, reference);
        Tally& tally = tallies[kinds[i]];
        ++tally.cases;
        tally.matching += apart == 0;
        if (apart > tally.worstPixels) {
            tally.worstPixels = apart;
            tally.worstCase = names[i];
        }
    }
    for (const Expectation& expected : kExpectations) {
        const Tally& tally = tallies[expected.kind];
        SCOPED_TRACE(expected.kind);
        ASSERT_GT(tally.cases, 100);
        EXPECT_GE(double(tally.matching) / tally.cases, expected.matchingShare)
            << tally.matching << " of " << tally.cases << " match";
        EXPECT_LE(tally.worstPixels, expected.worstPixels) << tally.worstCase;
        std::printf("%s: %d of %d within 2 everywhere; at most %d pixels apart\n", expected.kind,
                    tally.matching, tally.cases, tally.worstPixels);
    }
}

} // namespace
