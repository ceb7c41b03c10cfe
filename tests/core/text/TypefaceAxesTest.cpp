#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"

#include "include/core/SkString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string familyOf(const sk_sp<SkTypeface>& typeface) {
    SkString name;
    typeface->getFamilyName(&name);
    return name.c_str();
}

float valueOf(const SkTypeface* typeface, const char* tag) {
    for (const auto& value : orrery::axisValuesForTypeface(typeface)) {
        if (orrery::fourByteTagName(value.axis) == tag)
            return value.value;
    }
    ADD_FAILURE() << "no axis " << tag;
    return 0;
}

TEST(TypefaceLookup, FindsTheFaceByItsStyleName) {
    const struct {
        const char* family;
        const char* style;
        const char* foundFamily;
        bool bold;
        bool italic;
    } cases[] = {
        {"Lato", "Regular", "Lato", false, false},
        {"Lato", "Bold", "Lato", true, false},
        {"Lato", "Bold Italic", "Lato", true, true},
        {"DejaVu Serif", "Bold", "DejaVu Serif", true, false},
        {"Lato", "No Such Style", "Lato", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.style);
        const sk_sp<SkTypeface> typeface = orrery::makeTypeface(c.family, c.style);
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(familyOf(typeface), c.foundFamily);
        EXPECT_EQ(typeface->isBold(), c.bold);
        EXPECT_EQ(typeface->isItalic(), c.italic);
    }
    EXPECT_NE(orrery::makeTypeface("No Such Family", "Regular"), nullptr);
    EXPECT_NE(orrery::makeTypeface("", ""), nullptr);
}

TEST(TypefaceAxes, TagsReadAsFourCharacters) {
    EXPECT_EQ(orrery::fourByteTagName(SkSetFourByteTag('w', 'g', 'h', 't')), "wght");
    EXPECT_EQ(orrery::fourByteTagName(SkSetFourByteTag('o', 'p', 's', 'z')), "opsz");
}

TEST(TypefaceAxes, FacesWithoutAxesHaveNone) {
    EXPECT_TRUE(orrery::axesForTypeface(nullptr).empty());
    EXPECT_TRUE(orrery::axisValuesForTypeface(nullptr).empty());
    const sk_sp<SkTypeface> lato = orrery::makeTypeface("Lato", "Regular");
    EXPECT_TRUE(orrery::axesForTypeface(lato.get()).empty());
    EXPECT_EQ(orrery::typefaceWithAxes(nullptr, std::vector<orrery::AxisValue>{}), nullptr);
}

TEST(TypefaceAxes, AVariableFaceMovesAlongTheAxesItIsGiven) {
    const sk_sp<SkTypeface> inter = orrery::makeTypeface("Inter", "Regular");
    const auto axes = orrery::axesForTypeface(inter.get());
    ASSERT_FALSE(axes.empty());
    EXPECT_EQ(orrery::axisValuesForTypeface(inter.get()).size(), axes.size());
    for (const auto& axis : axes) {
        SCOPED_TRACE(orrery::fourByteTagName(axis.tag));
        EXPECT_LE(axis.min, axis.def);
        EXPECT_LE(axis.def, axis.max);
    }
    const float regular = valueOf(inter.get(), "wght");
    const sk_sp<SkTypeface> bold = orrery::typefaceWithAxes(
        inter, std::vector<orrery::AxisValue>{{SkSetFourByteTag('w', 'g', 'h', 't'), 700}});
    EXPECT_NE(bold.get(), inter.get());
    EXPECT_EQ(valueOf(bold.get(), "wght"), 700.0f);
    EXPECT_EQ(valueOf(inter.get(), "wght"), regular);
    // Axes left out keep the position of the face they start from.
    const sk_sp<SkTypeface> same = orrery::typefaceWithAxes(bold, std::vector<orrery::AxisValue>{});
    EXPECT_EQ(valueOf(same.get(), "wght"), 700.0f);
}

} // namespace

namespace {

constexpr uint32_t kWeight = SkSetFourByteTag('w', 'g', 'h', 't');

TEST(TypefaceAxes, NumbersMoveTheAxesInOrder) {
    const sk_sp<SkTypeface> inter = orrery::makeTypeface("Inter", "Regular");
    const auto position = orrery::axisValuesForTypeface(inter.get());
    ASSERT_FALSE(position.empty());
    EXPECT_EQ(orrery::typefaceWithAxes(inter, std::vector<double>{}), inter);
    const sk_sp<SkTypeface> lato = orrery::makeTypeface("Lato", "Regular");
    EXPECT_EQ(orrery::typefaceWithAxes(lato, std::vector<double>{700}), lato);

    const struct {
        const char* name;
        std::vector<double> numbers;
    } cases[] = {
        {"first axis only", {650}},
        {"one number per axis", std::vector<double>(position.size(), 650)},
        // Numbers past the last axis have nowhere to go and are dropped.
        {"more numbers than axes", std::vector<double>(position.size() + 3, 650)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sk_sp<SkTypeface> moved = orrery::typefaceWithAxes(inter, c.numbers);
        ASSERT_NE(moved, nullptr);
        const auto values = orrery::axisValuesForTypeface(moved.get());
        ASSERT_EQ(values.size(), position.size());
        EXPECT_EQ(values[0].axis, position[0].axis);
        EXPECT_EQ(values[0].value, 650.0f);
        if (c.numbers.size() == 1 && values.size() > 1) {
            EXPECT_EQ(values[1].value, position[1].value);
        }
    }
}

TEST(TypefaceAxes, AFontVariesOnlyBeyondOne4096thOfAUnit) {
    std::vector<orrery::AxisValue> coordinates{{1, 2}};
    EXPECT_FALSE(orrery::fontHasVariation(coordinates, SkFont(orrery::makeTypeface("Lato", "Regular"), 12)));
    EXPECT_EQ(coordinates.size(), 1u);

    const sk_sp<SkTypeface> inter = orrery::makeTypeface("Inter", "Regular");
    const auto axes = orrery::axesForTypeface(inter.get());
    ASSERT_FALSE(axes.empty());
    const struct {
        double offset;
        bool varied;
    } cases[] = {{0, false}, {0.0002, false}, {0.001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<orrery::AxisValue> position = orrery::axisValuesForTypeface(inter.get());
        for (size_t i = 0; i < axes.size(); ++i) {
            position[i].value = axes[i].def;
        }
        position[0].value = static_cast<float>(axes[0].def + c.offset);
        std::vector<orrery::AxisValue> filled;
        EXPECT_EQ(orrery::fontHasVariation(filled, SkFont(orrery::typefaceWithAxes(inter, position), 12)),
                  c.varied);
        ASSERT_EQ(filled.size(), axes.size());
        EXPECT_EQ(filled[0].value, position[0].value);
    }
}

TEST(TypefaceAxes, KeysNameTheFontAndItsAxisValues) {
    const sk_sp<SkTypeface> lato = orrery::makeTypeface("Lato", "Regular");
    const std::string id = std::to_string(lato->uniqueID());
    EXPECT_EQ(orrery::AxisValuesToKey(SkFont(lato, 72), {}), "Lato:400:5:0:72.000000:" + id);
    EXPECT_EQ(orrery::AxisValuesToKey(SkFont(lato, 72), {{kWeight, 700}, {kWeight, -1.5f}}),
              "Lato:400:5:0:72.000000:" + id + "|2003265652-700.000000|2003265652--1.500000");
    EXPECT_EQ(orrery::TypefaceAndAxesToKey(lato, {}), "Lato:400:5:0");
    EXPECT_EQ(orrery::TypefaceAndAxesToKey(lato, {700, 0.25}), "Lato:400:5:0:700.000000:0.250000");
    // Two typefaces of one family and style share the key.
    EXPECT_EQ(orrery::TypefaceAndAxesToKey(
                  SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf"), {1}),
              orrery::TypefaceAndAxesToKey(lato, {1}));
    EXPECT_EQ(orrery::fourByteTagName(0), std::string(4, '\0'));
}

TEST(TypefaceAxes, GlyphsAndTheirPositions) {
    const SkFont font(orrery::makeTypeface("Lato", "Regular"), 20);
    EXPECT_TRUE(orrery::textToGlyphs(font, "").empty());
    const auto glyphs = orrery::textToGlyphs(font, "a\xe2\x82\xac"
                                                   "b");
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0], font.unicharToGlyph('a'));
    EXPECT_EQ(glyphs[1], font.unicharToGlyph(0x20AC));
    const auto x = orrery::glyphsToXPos(font, glyphs);
    ASSERT_EQ(x.size(), 3u);
    SkScalar width = 0;
    font.getWidths(&glyphs[0], 1, &width);
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_FLOAT_EQ(x[1], width);
    EXPECT_TRUE(orrery::glyphsToXPos(font, {}).empty());
}

} // namespace
