// Glyph ids, advances, bounds, metrics and outlines of installed fonts, checked against
// skia's own FreeType backend (CanvasKit).
#include "include/core/SkFont.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkPath.h"
#include "include/core/SkTypeface.h"
#include "include/utils/SkTextUtils.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string kLato = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
// Cubic (CFF) outlines.
const std::string kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";

struct FontCase {
    std::string file;
    float size;
    SkFontHinting hinting;
    bool linearMetrics;
    float scaleX;
    float skewX;
    bool embolden;
};

const char* hintingName(SkFontHinting hinting) {
    switch (hinting) {
    case SkFontHinting::kNone:
        return "none";
    case SkFontHinting::kSlight:
        return "slight";
    case SkFontHinting::kNormal:
        return "normal";
    case SkFontHinting::kFull:
        return "full";
    }
    return "none";
}

std::string describe(const FontCase& c) {
    return c.file + " size " + std::to_string(c.size) + " hinting " + hintingName(c.hinting) + " linear " +
           std::to_string(c.linearMetrics) + " scaleX " + std::to_string(c.scaleX) + " skewX " +
           std::to_string(c.skewX) + " embolden " + std::to_string(c.embolden);
}

json fontQuery(const FontCase& c, const std::string& op) {
    return {{"op", op},
            {"file", c.file},
            {"size", c.size},
            {"hinting", hintingName(c.hinting)},
            {"linearMetrics", c.linearMetrics},
            {"subpixel", true},
            {"scaleX", c.scaleX},
            {"skewX", c.skewX},
            {"embolden", c.embolden}};
}

SkFont makeFont(const FontCase& c) {
    SkFont font(SkTypeface::MakeFromFile(c.file.c_str()), c.size, c.scaleX, c.skewX);
    font.setHinting(c.hinting);
    font.setLinearMetrics(c.linearMetrics);
    font.setSubpixel(true);
    font.setEmbolden(c.embolden);
    return font;
}

// Unhinted cases: what Orrery draws and measures with.
const FontCase kScalableCases[] = {
    {kLato, 13.7f, SkFontHinting::kNone, true, 1, 0, false},
    {kLato, 72, SkFontHinting::kNone, true, 1, 0, false},
    {kLato, 300, SkFontHinting::kNone, true, 1, 0, false},
    {kLato, 9, SkFontHinting::kNone, false, 1, 0, false},
    {kDejaVuSans, 12, SkFontHinting::kNone, true, 1, 0, false},
    {kDejaVuSans, 40.25f, SkFontHinting::kNone, true, 1.3f, 0, false},
    {kDejaVuSans, 31, SkFontHinting::kNone, true, 1, -0.25f, false},
    {kDejaVuSerifBold, 20, SkFontHinting::kNone, true, 1, 0, true},
    {kDejaVuSerifBold, 600, SkFontHinting::kNone, true, 0.8f, 0, false},
    {kCantarell, 17.5f, SkFontHinting::kNone, true, 1, 0, false},
    {kCantarell, 90, SkFontHinting::kNone, true, 1, 0.2f, true},
};

const std::string kText = "Hamburgefonstiv, 0123 ÄÉçß! ½ ∑";

TEST(SkFontReference, GlyphsAdvancesBoundsAndMetricsAgreeWithSkia) {
    std::vector<FontCase> cases(std::begin(kScalableCases), std::end(kScalableCases));
    // Hinted advances and bounds at the font's own size.
    cases.push_back({kLato, 16, SkFontHinting::kNormal, false, 1, 0, false});
    cases.push_back({kDejaVuSans, 11, SkFontHinting::kSlight, false, 1, 0, false});

    json queries = json::array();
    for (const FontCase& c : cases) {
        json q = fontQuery(c, "font.glyphs");
        q["text"] = kText;
        queries.push_back(q);
    }
    const json answers = orrery::test::skref(queries);
    ASSERT_EQ(answers.size(), cases.size());

    for (size_t i = 0; i < cases.size(); ++i) {
        const FontCase& c = cases[i];
        SCOPED_TRACE(describe(c));
        const json& expected = answers[i];
        ASSERT_FALSE(expected.contains("error")) << expected.dump();
        const SkFont font = makeFont(c);
        const float tolerance = 1e-3f * c.size;

        SkString family;
        font.getTypeface()->getFamilyName(&family);
        EXPECT_EQ(family.c_str(), expected["family"].get<std::string>());

        const int count = font.countText(kText.data(), kText.size(), SkTextEncoding::kUTF8);
        std::vector<SkGlyphID> glyphs(count);
        ASSERT_EQ(font.textToGlyphs(kText.data(), kText.size(), SkTextEncoding::kUTF8, glyphs.data(), count),
                  count);
        EXPECT_EQ(std::vector<int>(glyphs.begin(), glyphs.end()), expected["glyphs"].get<std::vector<int>>());

        std::vector<SkScalar> widths(count);
        std::vector<SkRect> bounds(count);
        font.getWidths(glyphs.data(), count, widths.data(), bounds.data());
        ASSERT_EQ(expected["widths"].size(), static_cast<size_t>(count));
        float sum = 0;
        for (int g = 0; g < count; ++g) {
            SCOPED_TRACE("glyph " + std::to_string(glyphs[g]));
            EXPECT_NEAR(widths[g], expected["widths"][g].get<float>(), tolerance);
            // Hinted outlines depend on the version of FreeType's hinting engine, so only
            // unhinted bounds must agree to the pixel.
            if (c.hinting == SkFontHinting::kNone) {
                const auto box = expected["bounds"][g].get<std::vector<float>>();
                EXPECT_NEAR(bounds[g].fLeft, box[0], tolerance);
                EXPECT_NEAR(bounds[g].fTop, box[1], tolerance);
                EXPECT_NEAR(bounds[g].fRight, box[2], tolerance);
                EXPECT_NEAR(bounds[g].fBottom, box[3], tolerance);
            }
            sum += expected["widths"][g].get<float>();
        }
        SkRect measured;
        EXPECT_NEAR(font.measureText(kText.data(), kText.size(), SkTextEncoding::kUTF8, &measured), sum,
                    tolerance);
        if (c.hinting == SkFontHinting::kNone) {
            // The union of the glyph boxes, each moved along by the advances before it.
            SkRect joined = SkRect::MakeEmpty();
            float x = 0;
            for (int g = 0; g < count; ++g) {
                const auto box = expected["bounds"][g].get<std::vector<float>>();
                const SkRect r = SkRect::MakeLTRB(box[0] + x, box[1], box[2] + x, box[3]);
                g == 0 ? void(joined = r) : joined.join(r);
                x += expected["widths"][g].get<float>();
            }
            EXPECT_NEAR(measured.fLeft, joined.fLeft, tolerance);
            EXPECT_NEAR(measured.fTop, joined.fTop, tolerance);
            EXPECT_NEAR(measured.fRight, joined.fRight, tolerance);
            EXPECT_NEAR(measured.fBottom, joined.fBottom, tolerance);
        }

        SkFontMetrics metrics;
        const SkScalar spacing = font.getMetrics(&metrics);
        const json& m = expected["metrics"];
        EXPECT_NEAR(metrics.fAscent, m["ascent"].get<float>(), tolerance);
        EXPECT_NEAR(metrics.fDescent, m["descent"].get<float>(), tolerance);
        EXPECT_NEAR(metrics.fLeading, m["leading"].get<float>(), tolerance);
        EXPECT_FLOAT_EQ(spacing, metrics.fDescent - metrics.fAscent + metrics.fLeading);
        ASSERT_TRUE(m.contains("bounds"));
        EXPECT_TRUE(metrics.hasBounds());
        const auto box = m["bounds"].get<std::vector<float>>();
        EXPECT_NEAR(metrics.fXMin, box[0], tolerance);
        EXPECT_NEAR(metrics.fTop, box[1], tolerance);
        EXPECT_NEAR(metrics.fXMax, box[2], tolerance);
        EXPECT_NEAR(metrics.fBottom, box[3], tolerance);
    }
}

// x of every point where the outline crosses the horizontal line y.
std::vector<float> crossings(const SkPath& path, float y) {
    std::vector<float> xs;
    const auto addCurve = [&](const std::function<SkPoint(double)>& at) {
        constexpr int kSteps = 256;
        SkPoint previous = at(0);
        for (int i = 1; i <= kSteps; ++i) {
            double t1 = double(i) / kSteps;
            const SkPoint next = at(t1);
            if (previous.fY == y) {
                xs.push_back(previous.fX);
            }
            if ((previous.fY - y) * (next.fY - y) < 0) {
                double t0 = double(i - 1) / kSteps;
                for (int k = 0; k < 60; ++k) {
                    const double mid = (t0 + t1) / 2;
                    ((at(mid).fY - y) * (at(t0).fY - y) <= 0 ? t1 : t0) = mid;
                }
                xs.push_back(at((t0 + t1) / 2).fX);
            }
            previous = next;
        }
        if (previous.fY == y) {
            xs.push_back(previous.fX);
        }
    };
    SkPath::Iter iter(path, true);
    SkPoint pts[4];
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        switch (verb) {
        case SkPath::kLine_Verb:
            addCurve([&](double t) {
                return SkPoint::Make(float(pts[0].fX + (pts[1].fX - pts[0].fX) * t),
                                     float(pts[0].fY + (pts[1].fY - pts[0].fY) * t));
            });
            break;
        case SkPath::kQuad_Verb:
            addCurve([&](double t) {
                const double u = 1 - t;
                return SkPoint::Make(float(u * u * pts[0].fX + 2 * u * t * pts[1].fX + t * t * pts[2].fX),
                                     float(u * u * pts[0].fY + 2 * u * t * pts[1].fY + t * t * pts[2].fY));
            });
            break;
        case SkPath::kCubic_Verb:
            addCurve([&](double t) {
                const double u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                return SkPoint::Make(float(a * pts[0].fX + b * pts[1].fX + c * pts[2].fX + d * pts[3].fX),
                                     float(a * pts[0].fY + b * pts[1].fY + c * pts[2].fY + d * pts[3].fY));
            });
            break;
        default:
            break;
        }
    }
    return xs;
}

// Skia reports, per glyph and band, the leftmost and rightmost point of the outline inside
// the band; thin bands at many heights trace the outline's shape.
TEST(SkFontReference, GlyphOutlinesAgreeWithSkiaAtEveryHeight) {
    const std::string text = "Rg&@8%ß";
    constexpr int kBands = 23;
    json queries = json::array();
    std::vector<std::vector<SkGlyphID>> caseGlyphs;
    for (const FontCase& c : kScalableCases) {
        const SkFont font = makeFont(c);
        std::vector<SkGlyphID> glyphs(font.countText(text.data(), text.size(), SkTextEncoding::kUTF8));
        font.textToGlyphs(text.data(), text.size(), SkTextEncoding::kUTF8, glyphs.data(), int(glyphs.size()));
        caseGlyphs.push_back(glyphs);
        for (SkGlyphID glyph : glyphs) {
            json q = fontQuery(c, "font.intercepts");
            q["glyphs"] = {glyph};
            q["positions"] = {0, 0};
            json bands = json::array();
            for (int b = 0; b < kBands; ++b) {
                const float y = c.size * (-0.95f + 1.2f * (b + 0.37f) / kBands);
                bands.push_back({y, y});
            }
            q["bands"] = bands;
            queries.push_back(q);
        }
    }
    const json answers = orrery::test::skref(queries);
    size_t next = 0;
    for (size_t i = 0; i < std::size(kScalableCases); ++i) {
        const FontCase& c = kScalableCases[i];
        SCOPED_TRACE(describe(c));
        const SkFont font = makeFont(c);
        const float tolerance = 1e-3f * c.size;
        for (SkGlyphID glyph : caseGlyphs[i]) {
            SCOPED_TRACE("glyph " + std::to_string(glyph));
            ASSERT_LT(next, answers.size());
            const json& expected = answers[next++];
            ASSERT_FALSE(expected.contains("error")) << expected.dump();
            SkPath path;
            ASSERT_TRUE(font.getPath(glyph, &path));
            for (int b = 0; b < kBands; ++b) {
                const float y = c.size * (-0.95f + 1.2f * (b + 0.37f) / kBands);
                SCOPED_TRACE("y " + std::to_string(y));
                const std::vector<float> xs = crossings(path, y);
                const json& pairs = expected[b];
                if (xs.empty()) {
                    EXPECT_TRUE(pairs.empty()) << pairs.dump();
                    continue;
                }
                ASSERT_EQ(pairs.size(), 1u) << pairs.dump();
                EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), pairs[0][0].get<float>(), tolerance);
                EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), pairs[0][1].get<float>(), tolerance);
            }
        }
    }
}

TEST(SkFontReference, TextOutlinePlacesEachGlyphAtItsAdvance) {
    const FontCase c = kScalableCases[1];
    const SkFont font = makeFont(c);
    const std::string text = "Tofu";
    SkPath whole;
    SkTextUtils::GetPath(text.data(), text.size(), SkTextEncoding::kUTF8, 3, 5, font, &whole);

    std::vector<SkGlyphID> glyphs(text.size());
    font.textToGlyphs(text.data(), text.size(), SkTextEncoding::kUTF8, glyphs.data(), int(glyphs.size()));
    std::vector<SkPoint> positions(glyphs.size());
    font.getPos(glyphs.data(), int(glyphs.size()), positions.data(), {3, 5});
    SkPath expected;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SkPath glyphPath;
        ASSERT_TRUE(font.getPath(glyphs[i], &glyphPath));
        expected.addPath(glyphPath, positions[i].fX, positions[i].fY);
    }
    ASSERT_EQ(whole.countPoints(), expected.countPoints());
    for (int i = 0; i < whole.countPoints(); ++i) {
        EXPECT_NEAR(whole.getPoint(i).fX, expected.getPoint(i).fX, 1e-4f);
        EXPECT_NEAR(whole.getPoint(i).fY, expected.getPoint(i).fY, 1e-4f);
    }
    std::vector<SkScalar> xpos(glyphs.size());
    font.getXPos(glyphs.data(), int(glyphs.size()), xpos.data(), 3);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(xpos[i], positions[i].fX);
        EXPECT_EQ(positions[i].fY, 5);
    }
}

} // namespace
