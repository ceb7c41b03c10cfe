#include "core/util/ColorPaletteGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using orrery::generateColorPalette;
using orrery::PaletteColorSpace;
using orrery::PaletteType;

// Palettes worked out from the rules outside this code base in double precision, with the drawing
// library's HSV conversion; the generators work in single precision, so channels may differ by 1.
TEST(ColorPalette, PalettesOfEveryRuleAndSpace) {
    const struct {
        int space;
        int type;
        bool harmonize;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {0, 0, false, {0xFF3399CCu, 0xFF2D86B3u, 0xFF267399u, 0xFF206080u, 0xFF1A4C66u, 0xFF13394Du}},
        {0, 1, false, {0xFF3399CCu, 0xFF337ACCu, 0xFF335CCCu, 0xFF333DCCu, 0xFF4733CCu, 0xFF6633CCu}},
        {0, 2, false, {0xFF3399CCu, 0xFFCC6633u, 0xFF4033CCu, 0xFFBFCC33u, 0xFFB233CCu, 0xFF4DCC33u}},
        {0, 3, false, {0xFF3399CCu, 0xFFCC334Du, 0xFFCCB333u, 0xFFCC6633u, 0xFF33CCB3u, 0xFF334CCCu}},
        {0, 4, false, {0xFF3399CCu, 0xFFCC3399u, 0xFF99CC33u, 0xFFCC6633u, 0xFF33CC66u, 0xFF6633CCu}},
        {0, 5, false, {0xFF3399CCu, 0xFFB233CCu, 0xFFCC6633u, 0xFF4DCC33u, 0xFF33CC8Cu, 0xFF4033CCu}},
        {0, 6, false, {0xFF3399CCu, 0xFF4D33CCu, 0xFFCC6633u, 0xFFB3CC33u, 0xFF33CCB3u, 0xFF3366CCu}},
        {0, 7, false, {0xFF3399CCu, 0xFFC6CC33u, 0xFFA633CCu, 0xFF33CC79u, 0xFFCC4C33u, 0xFF3346CCu}},
        {1, 0, false, {0xFF3399CCu, 0xFF007FB0u, 0xFF006695u, 0xFF004E7Bu, 0xFF003762u, 0xFF00224Au}},
        {1, 1, false, {0xFF3399CCu, 0xFF738FCEu, 0xFFA283C0u, 0xFFC179A5u, 0xFFCD7685u, 0xFFC87C67u}},
        {1, 2, false, {0xFF3399CCu, 0xFFB58653u, 0xFF889654u, 0xFFC179A5u, 0xFF00A0AAu, 0xFF3399CCu}},
        {1, 3, false, {0xFF3399CCu, 0xFFC87C67u, 0xFF99914Fu, 0xFF009EB8u, 0xFFA283C0u, 0xFF4C9F79u}},
        {1, 4, false, {0xFF3399CCu, 0xFFCD7685u, 0xFF759A5Eu, 0xFFA283C0u, 0xFF759A5Eu, 0xFF3399CCu}},
        {1, 5, false, {0xFF3399CCu, 0xFFC179A5u, 0xFFB58653u, 0xFF4C9F79u, 0xFF3399CCu, 0xFFC179A5u}},
        {1, 6, false, {0xFF3399CCu, 0xFFCD7685u, 0xFFCD7685u, 0xFF3399CCu, 0xFF759A5Eu, 0xFF759A5Eu}},
        {1, 7, false, {0xFF3399CCu, 0xFF8B9553u, 0xFFBD7AAAu, 0xFF00A0A2u, 0xFFBD8258u, 0xFF778ECEu}},
        {2, 0, false, {0xFF3399CCu, 0xFF2D86B3u, 0xFF267399u, 0xFF206080u, 0xFF1A4C66u, 0xFF13394Du}},
        {2, 1, false, {0xFF3399CCu, 0xFF337ACCu, 0xFF335CCCu, 0xFF333DCCu, 0xFF4733CCu, 0xFF6633CCu}},
        {2, 2, false, {0xFF3399CCu, 0xFFCC3399u, 0xFF4033CCu, 0xFFBFCC33u, 0xFFB233CCu, 0xFF4DCC33u}},
        {2, 3, false, {0xFF3399CCu, 0xFFB233CCu, 0xFFCC334Cu, 0xFFCC6633u, 0xFF33CCB3u, 0xFF334CCCu}},
        {2, 4, false, {0xFF3399CCu, 0xFF6633CCu, 0xFFCC6633u, 0xFFCC6633u, 0xFF33CC66u, 0xFF6633CCu}},
        {2, 5, false, {0xFF3399CCu, 0xFFB233CCu, 0xFFCC6633u, 0xFF4DCC33u, 0xFF33CC8Cu, 0xFF4033CCu}},
        {2, 6, false, {0xFF3399CCu, 0xFF4D33CCu, 0xFFCC6633u, 0xFFB3CC33u, 0xFF33CCB3u, 0xFF3366CCu}},
        {2, 7, false, {0xFF3399CCu, 0xFFC6CC33u, 0xFFA633CCu, 0xFF33CC79u, 0xFFCC4C33u, 0xFF3346CCu}},
        {0, 2, true, {0xFFE61A1Au, 0xFF43E6E6u, 0xFFB88F15u, 0xFF436CE6u, 0xFF66B815u}},
        {1, 5, true, {0xFF101030u, 0xFF620600u, 0xFF111704u, 0xFF061E22u, 0xFF181830u}},
        {2, 0, false, {0xFFCC3333u, 0xFFB32DB3u, 0xFF992699u, 0xFF802080u, 0xFF661A66u, 0xFF4D134Du}},
        {2, 1, false, {0xFFCC3333u, 0xFFCC33ADu, 0xFFCC338Fu, 0xFFCC3370u, 0xFFCC3352u, 0xFFCC3333u}},
        {2, 2, false, {0xFFCC3333u, 0xFFCCCC33u, 0xFFCC3359u, 0xFF33CCA6u, 0xFFCC8033u, 0xFF3380CCu}},
        {2, 3, false, {0xFFCC3333u, 0xFFCC7F33u, 0xFF7FCC33u, 0xFF33CC33u, 0xFF8033CCu, 0xFFCC3380u}},
        {2, 4, false, {0xFFCC3333u, 0xFFCC3333u, 0xFF33CC33u, 0xFF33CC33u, 0xFF3333CCu, 0xFFCC3333u}},
        {2, 5, false, {0xFFCC3333u, 0xFFCC8033u, 0xFF33CC33u, 0xFF3380CCu, 0xFF5933CCu, 0xFFCC3359u}},
        {2, 6, false, {0xFFCC3333u, 0xFFCC334Du, 0xFF33CC33u, 0xFF33CCB3u, 0xFF8033CCu, 0xFFCC3399u}},
        {2, 7, false, {0xFFCC3333u, 0xFF33CC9Fu, 0xFFCC7333u, 0xFF4633CCu, 0xFF4DCC33u, 0xFFCC3379u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "space " << c.space << " type " << c.type << " harmonize " << c.harmonize);
        const Color base(c.expected.front());
        const std::vector<Color> palette =
            generateColorPalette(base, int(c.expected.size()), static_cast<PaletteType>(c.type), c.harmonize,
                                 static_cast<PaletteColorSpace>(c.space));
        ASSERT_EQ(palette.size(), c.expected.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            SCOPED_TRACE(i);
            const Color expected(c.expected[i]);
            EXPECT_EQ(palette[i].alpha(), 255);
            EXPECT_LE(std::abs(palette[i].red() - expected.red()), 1);
            EXPECT_LE(std::abs(palette[i].green() - expected.green()), 1);
            EXPECT_LE(std::abs(palette[i].blue() - expected.blue()), 1);
        }
    }
}

TEST(ColorPalette, CountsAndTheBaseColour) {
    const Color base(0x803399CCu);
    for (int space = 0; space < 3; ++space) {
        for (int type = 0; type < 8; ++type) {
            SCOPED_TRACE(testing::Message() << "space " << space << " type " << type);
            const auto palette = [&](int count) {
                return generateColorPalette(base, count, static_cast<PaletteType>(type), false,
                                            static_cast<PaletteColorSpace>(space));
            };
            for (int count : {1, 0, -3})
                EXPECT_EQ(palette(count), std::vector<Color>{base});
            const bool capped =
                type == int(PaletteType::SplitComplementary) || type == int(PaletteType::Triadic);
            const std::vector<Color> ten = palette(10);
            ASSERT_EQ(ten.size(), capped ? 6u : 10u);
            EXPECT_EQ(ten.front(), base);
            for (std::size_t i = 1; i < ten.size(); ++i)
                EXPECT_EQ(ten[i].alpha(), 255) << i;
        }
    }
}

} // namespace
