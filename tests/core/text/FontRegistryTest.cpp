#include "core/text/FontRegistry.h"

#include "core/text/TypefaceLookup.h"
#include "core/text/TypefaceNames.h"
#include "include/core/SkFontStyle.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kLatoFile = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

uint32_t readU32(const std::vector<char>& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
           static_cast<uint8_t>(bytes[at + 3]);
}

// Lato renamed "Qato" (in ASCII and UTF-16 names alike): a family no platform font has.
class RenamedFont {
public:
    RenamedFont() : path_(folder_.path() / "qato.ttf") {
        std::ifstream in(kLatoFile, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const uint16_t tables =
            static_cast<uint16_t>(static_cast<uint8_t>(bytes[4]) << 8 | static_cast<uint8_t>(bytes[5]));
        for (uint16_t i = 0; i < tables; ++i) {
            const size_t record = 12 + 16 * i;
            if (std::string(&bytes[record], 4) != "name") {
                continue;
            }
            const size_t offset = readU32(bytes, record + 8);
            const size_t length = readU32(bytes, record + 12);
            for (size_t at = offset; at + 7 < offset + length; ++at) {
                if (std::string(&bytes[at], 4) == "Lato") {
                    bytes[at] = 'Q';
                } else if (bytes[at] == 0 && std::string(&bytes[at + 1], 7) == std::string("L\0a\0t\0o", 7)) {
                    bytes[at + 1] = 'Q';
                }
            }
        }
        std::ofstream(path_, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string path() const { return path_.string(); }

private:
    orrery::test::TempDir folder_;
    std::filesystem::path path_;
};

class FontRegistryTest : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override { orrery::gFontRegistry = &registry; }
    void TearDown() override { orrery::gFontRegistry = nullptr; }

    orrery::FontRegistry registry;
};

TEST_F(FontRegistryTest, FamiliesAreListedOnceInByteOrder) {
    // Paragraphs are shaped afresh each time, so that fonts added later are found.
    EXPECT_FALSE(registry.fontCollection()->getParagraphCache()->isOn());
    const auto names = registry.familyNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Lato"), names.end());
    EXPECT_TRUE(registry.fontExists("Lato", "Regular"));
    EXPECT_FALSE(registry.fontExists("Lato", "No Such Style"));
    EXPECT_FALSE(registry.fontExists("No Such Family", "Regular"));
    EXPECT_TRUE(registry.styleNames("No Such Family").empty());
    const auto styles = registry.styleNames("Lato");
    EXPECT_TRUE(std::is_sorted(styles.begin(), styles.end()));
    EXPECT_NE(std::find(styles.begin(), styles.end(), "Bold"), styles.end());
}

TEST_F(FontRegistryTest, AddedFontsJoinTheTableOnceAndEveryLoadIsReported) {
    const RenamedFont font;
    std::vector<std::string> reported;
    registry.setFontFileCallback([&](const std::string& path) { reported.push_back(path); });

    const sk_sp<SkTypeface> first = registry.addFont(font.path());
    ASSERT_NE(first, nullptr);
    const auto names = registry.familyNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "Qato"), names.end());
    EXPECT_EQ(registry.findFont("Qato", "Regular"), first);

    // The same names again: refused as a typeface, still reported as a file.
    const sk_sp<SkTypeface> second = registry.addFont(font.path());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(registry.addFont(second));
    EXPECT_EQ(reported, (std::vector<std::string>{font.path(), font.path()}));
    EXPECT_EQ(registry.findFont("Qato", "Regular"), first);

    EXPECT_EQ(registry.addFont("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FALSE(registry.addFont(sk_sp<SkTypeface>()));
}

TEST_F(FontRegistryTest, RemovingTheRegisteredTypefaceDropsItsStyleAndEmptyFamily) {
    const RenamedFont font;
    const sk_sp<SkTypeface> added = registry.addFont(font.path());
    // Another typeface of the same names is not the registered one.
    registry.removeFont(SkTypeface::MakeFromFile(font.path().c_str()));
    EXPECT_TRUE(registry.fontExists("Qato", "Regular"));

    registry.removeFont(added);
    const auto names = registry.familyNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Qato"), names.end());
    registry.removeFont(added);
    EXPECT_EQ(registry.familyNames(), names);

    // A reloaded file registers again, and paragraphs then shape with the new typeface even
    // though the collection still holds the old one under the same names.
    const sk_sp<SkTypeface> reloaded = registry.addFont(font.path());
    EXPECT_EQ(registry.findFont("Qato", "Regular"), reloaded);
    const auto shaping =
        registry.fontCollection()->findTypefaces({SkString("Qato")}, SkFontStyle::Normal(), std::nullopt);
    ASSERT_EQ(shaping.size(), 1u);
    EXPECT_EQ(shaping.front(), reloaded);
}

TEST_F(FontRegistryTest, FallbacksForUnknownNames) {
    const sk_sp<SkTypeface> lato = registry.findFont("Lato", "Regular");
    ASSERT_NE(lato, nullptr);
    EXPECT_EQ(registry.findFont("No Such Family", "Regular"), lato);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Failed to find font: No Such Family, using fallback font (Lato)."});
    EXPECT_TRUE(
        log.contains(spdlog::level::err, "Failed to find font: No Such Family, using fallback font (Lato)."));
    log.clear();

    // A missing or empty style gives the family's first normal style, silently.
    for (const char* style : {"", "No Such Style"}) {
        SCOPED_TRACE(style);
        const sk_sp<SkTypeface> found = registry.findFont("Lato", style);
        EXPECT_EQ(found, lato);
        EXPECT_EQ(found->fontStyle(), SkFontStyle::Normal());
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(registry.emergencyFont(), lato);
    EXPECT_EQ(orrery::makeTypeface("Lato", "Regular"), lato);
}

TEST(FontRegistryFunctions, BringRegularToFront) {
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Bold", "Italic", "Regular", "Thin"}, {"Regular", "Bold", "Italic", "Thin"}},
        {{"Bold", "regular"}, {"Bold", "regular"}},
        {{"Regular", "Bold"}, {"Regular", "Bold"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        auto names = c.names;
        orrery::bringRegularToFront(names);
        EXPECT_EQ(names, c.expected);
    }
}

TEST(FontRegistryFunctions, WithoutARegistryTypefacesComeFromTheFontManager) {
    ASSERT_EQ(orrery::gFontRegistry, nullptr);
    const sk_sp<SkTypeface> typeface = orrery::makeTypeface("Lato", "Bold");
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(orrery::getFontFullName(typeface), (std::pair<std::string, std::string>{"Lato", "Bold"}));
    EXPECT_NE(orrery::LastResortEmergencyTypeface(), nullptr);
}

} // namespace
