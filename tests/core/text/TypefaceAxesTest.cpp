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
    EXPECT_EQ(orrery::typefaceWithAxes(nullptr, {}), nullptr);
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
    const sk_sp<SkTypeface> bold =
        orrery::typefaceWithAxes(inter, {{SkSetFourByteTag('w', 'g', 'h', 't'), 700}});
    EXPECT_NE(bold.get(), inter.get());
    EXPECT_EQ(valueOf(bold.get(), "wght"), 700.0f);
    EXPECT_EQ(valueOf(inter.get(), "wght"), regular);
    // Axes left out keep the position of the face they start from.
    const sk_sp<SkTypeface> same = orrery::typefaceWithAxes(bold, {});
    EXPECT_EQ(valueOf(same.get(), "wght"), 700.0f);
}

} // namespace
