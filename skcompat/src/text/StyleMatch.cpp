#include "src/text/StyleMatch.h"

namespace skc {

int styleMatchScore(const SkFontStyle& pattern, const SkFontStyle& style) {
    int score = 0;
    const int width = pattern.width();
    if (width <= SkFontStyle::kNormal_Width) {
        score += style.width() <= width ? 10 - width + style.width() : 10 - style.width();
    } else {
        score += style.width() > width ? 10 + width - style.width() : style.width();
    }
    score <<= 8;
    static constexpr int kSlantScore[3][3] = {{3, 1, 2}, {1, 3, 2}, {1, 2, 3}};
    score += kSlantScore[pattern.slant()][style.slant()];
    score <<= 8;
    const int want = pattern.weight();
    const int have = style.weight();
    if (have == want) {
        score += 1000;
    } else if (want < 400) {
        score += have <= want ? 1000 - want + have : 1000 - have;
    } else if (want <= 500) {
        if (have >= want && have <= 500) {
            score += 1000 + want - have;
        } else if (have <= want) {
            score += 500 + have;
        } else {
            score += 1000 - have;
        }
    } else {
        score += have > want ? 1000 + want - have : have;
    }
    return score;
}

} // namespace skc
