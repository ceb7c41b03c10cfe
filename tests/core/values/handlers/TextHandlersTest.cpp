#include "core/values/handlers/TextHandlers.h"
#include "core/text/ScalableFont.h"
#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"
#include "core/values/VarString.h"
#include "tests/core/values/handlers/JsonFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::RichText;
using orrery::RichTextStyle;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

using FontValue = orrery::test::LogCaptureTest;

TEST_F(FontValue, ReadsAndWritesItsFile) {
    const json document = valueFixture("font/font.json");
    const FontData font = readInto<FontData>(document);
    EXPECT_EQ(font, (FontData{"Lato", "Bold Italic"}));
    EXPECT_EQ(written(Var{font}), document.dump());
}

// Both names are always replaced: a missing one empties its field.
TEST_F(FontValue, AMissingNameReadsAsEmpty) {
    EXPECT_EQ(readInto(valueFixture("font/styleOnly.json"), FontData{"Lato", "Bold"}),
              (FontData{"", "Italic"}));
    EXPECT_EQ(readInto(json::object(), FontData{"Lato", "Bold"}), FontData{});
}

TEST_F(FontValue, WrongTypesRaiseTheLibrarysErrorAndKeepTheFont) {
    const struct {
        const char* name;
        json document;
        int error;
    } cases[] = {
        {"null", json(), 306},
        {"array", json::parse(R"(["Lato"])"), 306},
        {"numeric family", json::parse(R"({"font":3,"style":"Bold"})"), 302},
        {"numeric style", json::parse(R"({"font":"Inter","style":true})"), 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontData font{"Lato", "Bold"};
        Var view(&font);
        try {
            view.handler()->deserialize(c.document, view);
            ADD_FAILURE() << "no error";
        } catch (const json::type_error& error) {
            EXPECT_EQ(error.id, c.error);
        }
        EXPECT_EQ(font, (FontData{"Lato", "Bold"}));
    }
}

TEST_F(FontValue, NamesAreTextChildren) {
    const VarHandler* handler = handlerForType<FontData>();
    Var font{FontData{"Lato", "Bold"}};
    EXPECT_EQ(handler->childCount(font), 2u);
    EXPECT_EQ(
        (std::vector<std::string>{handler->nameOfChild(0), handler->nameOfChild(1), handler->nameOfChild(2)}),
        (std::vector<std::string>{"font", "style", ""}));
    EXPECT_EQ((std::vector<std::string>{handler->childType(0), handler->childType(1), handler->childType(2)}),
              (std::vector<std::string>{"string", "string", ""}));

    Var text{std::string("Inter")};
    handler->childToParent(text, font, 0);
    handler->childToParent(text, font, 2);
    EXPECT_EQ(font.as<FontData>(), (FontData{"Inter", "Bold"}));
    handler->parentToChild(font, text, 1);
    EXPECT_EQ(text.as<std::string>(), "Bold");
    handler->parentToChild(font, text, 2);
    EXPECT_EQ(text.as<std::string>(), "Bold");
    EXPECT_TRUE(log.texts().empty());

    Var number{5};
    handler->childToParent(number, font, 1);
    EXPECT_EQ(font.as<FontData>(), (FontData{"Inter", ""}));
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains int, but std::string requested (as value)."});
}

bool flagged(const std::optional<RichTextStyle>& style) {
    return style && (style->fontOverride || style->fontSizeOverride || style->letterSpacingOverride);
}

RichTextStyle sizeOnly(float size) {
    RichTextStyle style = RichText().baseStyle;
    style.fontData.font.setSize(size);
    style.fontSizeOverride = true;
    return style;
}

TEST(RichTextValue, TextWithoutOverridesIsStoredAsAString) {
    const json document = valueFixture("richtext/plain.json");
    const RichText text = readInto<RichText>(document);
    EXPECT_EQ(text.text, "Hello world");
    EXPECT_EQ(text.styleRuns.end, 11u);
    for (const auto& [offset, style] : text.styleRuns.entries)
        EXPECT_FALSE(flagged(style)) << offset;
    EXPECT_EQ(written(Var{text}), document.dump());
}

TEST(RichTextValue, OverridesAreWrittenForFlaggedRunsOnly) {
    RichText text("Hello world");
    text.styleRuns.entries[0] = sizeOnly(24);
    text.styleRuns.entries[5] = text.baseStyle;
    const json document = valueFixture("richtext/fontSize.json");
    EXPECT_EQ(written(Var{text}), document.dump());

    const RichText read = readInto<RichText>(document);
    ASSERT_EQ(read.styleRuns.entries.size(), 2u);
    ASSERT_TRUE(read.styleRuns.entries.at(0));
    EXPECT_TRUE(read.styleRuns.entries.at(0)->fontSizeOverride);
    EXPECT_FALSE(read.styleRuns.entries.at(0)->fontOverride);
    EXPECT_EQ(read.styleRuns.entries.at(0)->fontData.font.getSize(), 24.0f);
    EXPECT_FALSE(flagged(read.styleRuns.entries.at(5)));
}

// Offsets count bytes: "é" takes two.
TEST(RichTextValue, FontAndLetterSpacingOverridesReadAndWriteTheirFile) {
    const json document = valueFixture("richtext/fontAndSpacing.json");
    const RichText text = readInto<RichText>(document);
    EXPECT_EQ(text.styleRuns.end, 8u);
    ASSERT_EQ(text.styleRuns.entries.size(), 3u);
    const RichTextStyle& first = *text.styleRuns.entries.at(0);
    EXPECT_TRUE(first.fontOverride);
    EXPECT_TRUE(first.letterSpacingOverride);
    EXPECT_FALSE(first.fontSizeOverride);
    EXPECT_EQ(first.fontData.family, "DejaVu Sans");
    EXPECT_EQ(first.fontData.style, "Bold");
    EXPECT_EQ(first.letterSpacing, 1.5);
    EXPECT_EQ(first.fontData.font.getSize(), 72.0f);
    SkString family;
    first.fontData.font.getTypeface()->getFamilyName(&family);
    EXPECT_STREQ(family.c_str(), "DejaVu Sans");
    EXPECT_TRUE(first.fontData.font.getTypeface()->isBold());
    const RichTextStyle& second = *text.styleRuns.entries.at(3);
    EXPECT_FALSE(second.fontOverride);
    EXPECT_EQ(second.letterSpacing, -0.5);
    EXPECT_FALSE(flagged(text.styleRuns.entries.at(7)));
    EXPECT_EQ(written(Var{text}), document.dump());
}

TEST(RichTextValue, VariationSettingsMoveTheTypefacesAxes) {
    const json document = valueFixture("richtext/variation.json");
    const RichText text = readInto<RichText>(document);
    const SkTypeface* typeface = text.styleRuns.entries.at(0)->fontData.font.getTypeface();
    bool found = false;
    for (const auto& value : orrery::axisValuesForTypeface(typeface)) {
        if (orrery::fourByteTagName(value.axis) == "wght") {
            EXPECT_EQ(value.value, 700.0f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(written(Var{text}), document.dump());
}

TEST(RichTextValue, AxesAtTheirDefaultsAreNotWritten) {
    const sk_sp<SkTypeface> variable = orrery::makeTypeface("Inter", "Regular");
    ASSERT_FALSE(orrery::axesForTypeface(variable.get()).empty());
    std::vector<orrery::AxisValue> defaults;
    for (const auto& axis : orrery::axesForTypeface(variable.get()))
        defaults.push_back({axis.tag, axis.def});
    RichText text("ab");
    RichTextStyle style;
    style.fontData = {"Inter", "Regular",
                      orrery::MakeScalableFont(orrery::typefaceWithAxes(variable, defaults), 72)};
    style.fontOverride = true;
    text.setStyle(0, 2, style);
    EXPECT_EQ(written(Var{text}), R"({"overrides":[{"end":2,"fontFamily":"Inter","fontStyle":"Regular",)"
                                  R"("fontVariationSettings":[],"start":0}],"text":"ab"})");

    style.fontData = {"Lato", "Regular",
                      orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Regular"), 72)};
    text.setStyle(0, 2, style);
    EXPECT_EQ(written(Var{text}),
              R"({"overrides":[{"end":2,"fontFamily":"Lato","fontStyle":"Regular","start":0}],)"
              R"("text":"ab"})");
}

// Entries without integer offsets, with negative ones, ones beyond 32 bits (which must not wrap round onto
// the first bytes) or ones reaching past the text are skipped; a family
// without a style sets no font, so that range loses its settings.
TEST(RichTextValue, UnusableOverridesAreSkipped) {
    const RichText text = readInto<RichText>(valueFixture("richtext/skippedOverrides.json"));
    EXPECT_EQ(text.text, "abcd");
    ASSERT_EQ(text.styleRuns.entries.size(), 2u);
    ASSERT_TRUE(text.styleRuns.entries.at(0));
    EXPECT_FALSE(flagged(text.styleRuns.entries.at(0)));
    EXPECT_TRUE(text.styleRuns.entries.at(0)->fontData.family.empty());
    EXPECT_TRUE(text.styleRuns.entries.at(2)->fontSizeOverride);
    EXPECT_EQ(text.styleRuns.entries.at(2)->fontData.font.getSize(), 12.0f);
    EXPECT_EQ(written(Var{text}), R"({"overrides":[{"end":4,"fontSize":12.0,"start":2}],"text":"abcd"})");
}

TEST(RichTextValue, DocumentsWithoutTextWorkOnTheTargetsText) {
    const struct {
        const char* name;
        json document;
        std::function<void(const RichText&)> check;
    } cases[] = {
        {"overrides alone style the current text",
         json::parse(R"({"overrides":[{"start":1,"end":3,"fontSize":9}]})"),
         [](const RichText& r) {
             EXPECT_EQ(r.text, "wxyz");
             EXPECT_FALSE(flagged(r.styleRuns.entries.at(0)));
             EXPECT_TRUE(r.styleRuns.entries.at(1)->fontSizeOverride);
             EXPECT_FALSE(flagged(r.styleRuns.entries.at(3)));
         }},
        {"overrides that are not a list set only the text",
         json::parse(R"({"overrides":{"start":0},"text":"new"})"),
         [](const RichText& r) {
             EXPECT_EQ(r.text, "new");
             EXPECT_EQ(r.styleRuns.entries.size(), 1u);
             EXPECT_FALSE(flagged(r.styleRuns.entries.at(0)));
         }},
        {"a number", json(4), [](const RichText& r) { EXPECT_EQ(r.text, "wxyz"); }},
        {"an array", json::parse(R"(["text"])"), [](const RichText& r) { EXPECT_EQ(r.text, "wxyz"); }},
        {"a boolean", json(true), [](const RichText& r) { EXPECT_EQ(r.text, "wxyz"); }},
        {"null", json(), [](const RichText& r) { EXPECT_EQ(r.text, "wxyz"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(readInto(c.document, RichText("wxyz")));
    }
}

TEST(RichTextValue, ConvertsToAndFromPlainText) {
    Var rich{RichText{}};
    EXPECT_TRUE(Var{std::string("plain")}.copy_into(rich));
    EXPECT_EQ(rich.as_ptr<RichText>()->text, "plain");
    EXPECT_EQ(rich.as_ptr<RichText>()->styleRuns.end, 5u);

    rich.as_ptr<RichText>()->setStyle(0, 2, sizeOnly(20));
    Var text{std::string()};
    EXPECT_TRUE(rich.copy_into(text));
    EXPECT_EQ(text.as<std::string>(), "plain");

    Var number{1};
    EXPECT_FALSE(rich.copy_into(number));
    EXPECT_FALSE(rich.handler()->canConvert(typeid(int)));
    EXPECT_TRUE(rich.handler()->canConvert(typeid(std::string)));
}

TEST(TypefaceValue, IsNotStoredAndEqualsOnlyItself) {
    const sk_sp<SkTypeface> lato = orrery::makeTypeface("Lato", "Regular");
    Var value{lato};
    EXPECT_EQ(written(value), "null");
    value.handler()->deserialize(valueFixture("typeface/anything.json"), value);
    EXPECT_EQ(value.as_ptr<sk_sp<SkTypeface>>()->get(), lato.get());

    const sk_sp<SkTypeface> clone = lato->makeClone(SkFontArguments());
    ASSERT_NE(clone.get(), lato.get());
    EXPECT_TRUE(value.handler()->equals(value, Var{lato}));
    EXPECT_FALSE(value.handler()->equals(value, Var{clone}));
    EXPECT_FALSE(value.handler()->equals(value, Var{1}));
}

TEST(TypefaceValue, NewValuesHoldTheBuiltInTypefaceButTheCallbackDefaultIsEmpty) {
    const VarHandler* handler = handlerForType<sk_sp<SkTypeface>>();
    const SkTypeface* builtIn = orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular().get();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(handler->makeDefault().as_ptr<sk_sp<SkTypeface>>()->get(), builtIn);

    Var value{sk_sp<SkTypeface>()};
    handler->reset(value);
    EXPECT_EQ(value.as_ptr<sk_sp<SkTypeface>>()->get(), builtIn);

    handler->withDefault([](Var& scratch) { EXPECT_EQ(*scratch.as_ptr<sk_sp<SkTypeface>>(), nullptr); });
    EXPECT_EQ(Var{1}.as<sk_sp<SkTypeface>>(), nullptr);
}

} // namespace
