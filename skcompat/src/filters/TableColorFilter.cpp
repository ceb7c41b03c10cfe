#include "include/effects/SkTableColorFilter.h"

#include "src/filters/SkColorFilterBase.h"
#include "src/filters/UnpremulSpan.h"

#include <array>

namespace {

class TableColorFilter final : public SkColorFilterBase {
public:
    TableColorFilter(const uint8_t* tableA, const uint8_t* tableR, const uint8_t* tableG,
                     const uint8_t* tableB) {
        const uint8_t* sources[4] = {tableR, tableG, tableB, tableA};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < 256; ++i) {
                fTables[c][i] = (sources[c] ? sources[c][i] : i) * (1.0f / 255);
            }
        }
    }

    void filterSpan(skc::ColorSpan& span, int count) const override {
        skc::unpremultiplySpan(span, count);
        skc::clampSpan(span, count);
        float* channels[4] = {span.r, span.g, span.b, span.a};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < count; ++i) {
                channels[c][i] = fTables[c][static_cast<int>(channels[c][i] * 255 + 0.5f)];
            }
        }
        skc::premultiplySpan(span, count);
    }
    bool keepsOpaque() const override { return fTables[3][255] == 1; }
    const char* getTypeName() const override { return "SkTableColorFilter"; }

private:
    // Red, green, blue, alpha.
    std::array<std::array<float, 256>, 4> fTables;
};

} // namespace

sk_sp<SkColorFilter> SkTableColorFilter::MakeARGB(const uint8_t tableA[256], const uint8_t tableR[256],
                                                  const uint8_t tableG[256], const uint8_t tableB[256]) {
    return sk_make_sp<TableColorFilter>(tableA, tableR, tableG, tableB);
}
