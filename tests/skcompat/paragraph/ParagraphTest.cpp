// Paragraph behaviour beyond the reference comparisons: where this subset deliberately differs
// from skia, font registration order, and text that cannot be laid out.
#include "include/core/SkFontMgr.h"
#include "include/core/SkTypeface.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/ParagraphBuilder.h"
#include "modules/skparagraph/include/ParagraphImpl.h"
#include "modules/skparagraph/include/TypefaceFontProvider.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

namespace tl = skia::textlayout;

const char* const kLato = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Layout {
    std::unique_ptr<tl::Paragraph> paragraph;
    tl::ParagraphImpl& impl() { return static_cast<tl::ParagraphImpl&>(*paragraph); }
};

Layout layOut(sk_sp<tl::TypefaceFontProvider> provider, const char* family, const std::string& text,
              float width, float letterSpacing = 0, tl::TextAlign align = tl::TextAlign::kLeft) {
    auto collection = sk_make_sp<tl::FontCollection>();
    collection->setAssetFontManager(std::move(provider));
    collection->setDefaultFontManager(SkFontMgr::RefDefault());
    tl::TextStyle style;
    style.setFontFamilies({SkString(family)});
    style.setFontSize(20);
    style.setLetterSpacing(letterSpacing);
    tl::ParagraphStyle paragraphStyle;
    paragraphStyle.setTextStyle(style);
    paragraphStyle.setTextAlign(align);
    auto builder = tl::ParagraphBuilder::make(paragraphStyle, collection);
    builder->addText(text.data(), text.size());
    Layout layout{builder->Build()};
    layout.paragraph->layout(width);
    return layout;
}

sk_sp<tl::TypefaceFontProvider> providerWith(const char* file, const char* family) {
    auto provider = sk_make_sp<tl::TypefaceFontProvider>();
    provider->registerTypeface(SkTypeface::MakeFromFile(file), SkString(family));
    return provider;
}

std::vector<tl::TextRange> lineRanges(Layout& layout) {
    std::vector<tl::TextRange> ranges;
    for (const tl::TextLine& line : layout.impl().lines()) {
        ranges.push_back(line.textWithNewlines());
    }
    return ranges;
}

// skia would put the first accent's letter and the next letter on one line and the accent on
// the next; a word is split between graphemes only.
TEST(Paragraph, OverlongWordsBreakBetweenGraphemes) {
    // q with a combining acute (3 bytes) is 31.2 wide at spacing 10; a q alone would still fit.
    auto layout = layOut(providerWith(kLato, "Lato"), "Lato", "q\u0301q\u0301q\u0301", 55, 10);
    const std::vector<tl::TextRange> expected = {{0, 3}, {3, 6}, {6, 9}};
    EXPECT_EQ(lineRanges(layout), expected);
}

TEST(Paragraph, AGraphemeWiderThanTheLineGetsALineOfItsOwn) {
    auto layout = layOut(providerWith(kLato, "Lato"), "Lato", "ab", 5);
    const std::vector<tl::TextRange> expected = {{0, 1}, {1, 2}};
    EXPECT_EQ(lineRanges(layout), expected);
}

TEST(Paragraph, UnboundedWidthNeverWraps) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "word ";
    }
    auto layout = layOut(providerWith(kLato, "Lato"), "Lato", text, std::numeric_limits<float>::infinity());
    ASSERT_EQ(layout.impl().lines().size(), 1u);
    EXPECT_EQ(layout.impl().lines()[0].textWithNewlines(), tl::TextRange(0, text.size()));
}

TEST(Paragraph, TheFaceRegisteredLastForAFamilyAndStyleIsUsed) {
    auto provider = providerWith(kLato, "Face");
    const sk_sp<SkTypeface> reloaded = SkTypeface::MakeFromFile(kDejaVu);
    provider->registerTypeface(reloaded, SkString("Face"));
    EXPECT_EQ(provider->matchFamilyStyle("Face", SkFontStyle::Normal()), reloaded);

    auto layout = layOut(provider, "Face", "a", 100);
    ASSERT_EQ(layout.impl().runs().size(), 1u);
    EXPECT_EQ(layout.impl().runs()[0].font().getTypeface(), reloaded.get());
}

TEST(Paragraph, RegistrationNeedsATypefaceAndAName) {
    tl::TypefaceFontProvider provider;
    EXPECT_EQ(provider.registerTypeface(nullptr, SkString("Face")), 0u);
    EXPECT_EQ(provider.registerTypeface(SkTypeface::MakeFromFile(kLato), SkString()), 0u);
    EXPECT_EQ(provider.countFamilies(), 0);
}

TEST(Paragraph, TextThatIsNotUtf8HasNoLines) {
    auto layout = layOut(providerWith(kLato, "Lato"), "Lato", "ab\xff\xfe", 100);
    EXPECT_TRUE(layout.impl().lines().empty());
    // As tall as an empty line of the paragraph's font.
    EXPECT_EQ(layout.paragraph->getHeight(), 24);
}

TEST(Paragraph, CentredOrRightAlignedTextHasNoLinesInAnUnboundedWidth) {
    for (tl::TextAlign align : {tl::TextAlign::kCenter, tl::TextAlign::kRight}) {
        auto layout = layOut(providerWith(kLato, "Lato"), "Lato", "ab cd",
                             std::numeric_limits<float>::infinity(), 0, align);
        EXPECT_TRUE(layout.impl().lines().empty());
        EXPECT_EQ(layout.paragraph->getHeight(), 24);
    }
}

} // namespace
