#include "core/values/handlers/StyleHandlers.h"
#include "include/core/SkPathEffect.h"
#include "include/effects/SkDashPathEffect.h"
#include "include/effects/SkTrimPathEffect.h"
#include "tests/core/values/handlers/JsonFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::test::readInto;
using orrery::test::serialized;
using orrery::test::valueFixture;
using orrery::test::written;

struct Dash {
    std::vector<SkScalar> intervals;
    SkScalar phase = 0;
};

// Empty intervals when the stroke has no dash.
Dash dashOf(const Stroke& stroke) {
    SkPathEffect::DashInfo info;
    if (!stroke.dash || stroke.dash->asADash(&info) != SkPathEffect::kDash_DashType)
        return {};
    Dash dash{std::vector<SkScalar>(static_cast<size_t>(info.fCount)), info.fPhase};
    info.fIntervals = dash.intervals.data();
    stroke.dash->asADash(&info);
    return dash;
}

Stroke dashedStroke() {
    Stroke stroke;
    stroke.fill = VectorFill(Color{0x80ff0000u});
    stroke.fill.alpha = 0.5;
    stroke.width = 3.0;
    stroke.cap = 1;
    stroke.join = 2;
    stroke.align = 1;
    stroke.miterLimit = 4.0;
    stroke.trimEnabled = true;
    stroke.trim = {true, 0.25, 0.75, 0.5};
    const SkScalar intervals[] = {10, 5};
    stroke.dash = SkDashPathEffect::Make(intervals, 2, 2);
    return stroke;
}

TEST(StyleEncoding, WritesTheStoredDocuments) {
    VectorFill withLayers;
    withLayers.shaders.emplace_back();
    const struct {
        const char* name;
        Var value;
        const char* fixture;
    } cases[] = {
        {"default fill", Var(VectorFill()), "fill/default.json"},
        {"shader layers are not written", Var(withLayers), "fill/default.json"},
        {"default stroke", Var(Stroke()), "stroke/default.json"},
        {"dashed stroke", Var(dashedStroke()), "stroke/dashed.json"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(written(test.value), valueFixture(test.fixture).dump());
    }
}

TEST(StyleEncoding, StrokeWithAnotherPathEffectWritesNoDashAndReadsBackWithout) {
    Stroke trimmed;
    trimmed.dash = SkTrimPathEffect::Make(0.1f, 0.9f);
    const json written = serialized(Var(trimmed));
    EXPECT_EQ(written.dump(), valueFixture("stroke/default.json").dump());
    EXPECT_FALSE(readInto<Stroke>(written).dash);
}

TEST(StyleEncoding, FillReadKeepsBothAlphasApartAndDropsShaderLayers) {
    VectorFill start(Color{0xff123456u});
    start.shaders.emplace_back();
    const VectorFill fill = readInto<VectorFill>(valueFixture("fill/red-half.json"), start);
    EXPECT_EQ(fill.color, Color{0xffff0000u});
    EXPECT_DOUBLE_EQ(fill.alpha, 0.5);
    EXPECT_TRUE(fill.shaders.empty());

    const VectorFill unclamped = readInto<VectorFill>(json{{"alpha", 2.5}, {"color", "#0000FF"}});
    EXPECT_EQ(unclamped.color, Color{0xff0000ffu});
    EXPECT_DOUBLE_EQ(unclamped.alpha, 2.5);
}

TEST(StyleEncoding, DashedStrokeReadsBack) {
    Stroke start;
    start.fill.shaders.emplace_back();
    const Stroke stroke = readInto<Stroke>(valueFixture("stroke/dashed.json"), start);
    EXPECT_EQ(stroke.fill.color, Color{0x80ff0000u});
    EXPECT_DOUBLE_EQ(stroke.fill.alpha, 0.5);
    EXPECT_TRUE(stroke.fill.shaders.empty());
    EXPECT_DOUBLE_EQ(stroke.width, 3.0);
    EXPECT_EQ(stroke.cap, 1);
    EXPECT_EQ(stroke.join, 2);
    EXPECT_EQ(stroke.align, 1);
    EXPECT_DOUBLE_EQ(stroke.miterLimit, 4.0);
    EXPECT_TRUE(stroke.trimEnabled);
    EXPECT_TRUE(stroke.trim.reversed);
    EXPECT_DOUBLE_EQ(stroke.trim.start, 0.25);
    EXPECT_DOUBLE_EQ(stroke.trim.end, 0.75);
    EXPECT_DOUBLE_EQ(stroke.trim.travel, 0.5);
    const Dash dash = dashOf(stroke);
    EXPECT_EQ(dash.intervals, (std::vector<SkScalar>{10, 5}));
    EXPECT_EQ(dash.phase, 2);
}

TEST(StyleEncoding, StrokeReadCases) {
    json base = valueFixture("stroke/default.json");
    const auto with = [&base](json changes) {
        json document = base;
        document.merge_patch(changes);
        return document;
    };
    const struct {
        const char* name;
        json document;
        std::function<void(const Stroke&)> check;
    } cases[] = {
        {"isHairline false overrules style", with({{"isHairline", false}, {"style", 2}}),
         [](const Stroke& s) { EXPECT_EQ(s.style, 0); }},
        {"isHairline true", with({{"isHairline", true}}), [](const Stroke& s) { EXPECT_EQ(s.style, 2); }},
        {"style read as an integer", with({{"style", 2.7}}), [](const Stroke& s) { EXPECT_EQ(s.style, 2); }},
        {"older file without width and align", valueFixture("stroke/legacy-hairline.json"),
         [](const Stroke& s) {
             EXPECT_EQ(s.style, 2);
             EXPECT_DOUBLE_EQ(s.width, 1.0);
             EXPECT_EQ(s.align, 0);
             EXPECT_EQ(s.cap, 2);
             EXPECT_EQ(s.join, 1);
             EXPECT_EQ(s.fill.color, Color{0xff00ff00u});
         }},
        {"width given as text is ignored", with({{"width", "3"}, {"align", 2}}),
         [](const Stroke& s) {
             EXPECT_DOUBLE_EQ(s.width, 1.0);
             EXPECT_EQ(s.align, 2);
         }},
        {"negative width kept", with({{"width", -4}}),
         [](const Stroke& s) { EXPECT_DOUBLE_EQ(s.width, -4.0); }},
        {"join kept in one byte", with({{"join", 258}}), [](const Stroke& s) { EXPECT_EQ(s.join, 2); }},
        {"dash count taken from the intervals",
         with({{"dashIntervals", {4, 2}}, {"dashCount", 7}, {"dashPhase", 1}}),
         [](const Stroke& s) {
             EXPECT_EQ(dashOf(s).intervals, (std::vector<SkScalar>{4, 2}));
             EXPECT_EQ(dashOf(s).phase, 1);
         }},
        {"dash intervals as object values, booleans as 0 and 1",
         with({{"dashIntervals", {{"a", 3}, {"b", true}}}, {"dashPhase", 0}}),
         [](const Stroke& s) {
             EXPECT_EQ(dashOf(s).intervals, (std::vector<SkScalar>{3, 1}));
         }},
        {"empty intervals give no dash", with({{"dashIntervals", json::array()}, {"dashPhase", 0}}),
         [](const Stroke& s) { EXPECT_FALSE(s.dash); }},
        {"a single interval gives no dash", with({{"dashIntervals", 4}, {"dashPhase", 0}}),
         [](const Stroke& s) { EXPECT_FALSE(s.dash); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.check(readInto<Stroke>(test.document));
    }
}

TEST(StyleEncoding, WrongTypesRaiseTheLibraryErrorAndLeaveTheTargetAsItWas) {
    json stroke = valueFixture("stroke/default.json");
    const auto with = [&stroke](const char* key, json value) {
        json document = stroke;
        document[key] = std::move(value);
        return document;
    };
    const struct {
        const char* name;
        json document;
        const char* message;
    } strokeCases[] = {
        {"not an object", json("text"), "cannot use operator[] with a string argument with string"},
        {"boolean cap", with("cap", true), "type must be number, but is boolean"},
        {"boolean style", with("style", false), "type must be number, but is boolean"},
        {"text miter limit", with("miterLimit", "10"), "type must be number, but is string"},
        {"numeric trim flag", with("trimEnabled", 1), "type must be boolean, but is number"},
        {"numeric hairline flag", with("isHairline", 0), "type must be boolean, but is number"},
        {"text interval", with("dashIntervals", {"4"}), "type must be number, but is string"},
        {"boolean fill alpha", with("fill", {{"alpha", true}}), "type must be number, but is boolean"},
    };
    for (const auto& test : strokeCases) {
        SCOPED_TRACE(test.name);
        Stroke target;
        target.width = 7.0;
        Var value(&target);
        try {
            value.handler()->deserialize(test.document, value);
            ADD_FAILURE() << "no error";
        } catch (const json::type_error& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
        EXPECT_DOUBLE_EQ(target.width, 7.0);
    }

    EXPECT_THROW(readInto<VectorFill>(json::array()), json::type_error);
}

} // namespace
