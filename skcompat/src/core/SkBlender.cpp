#include "include/core/SkBlender.h"

#include "src/core/SkBlenderBase.h"
#include "src/pipeline/Blend.h"

#include <array>

namespace {

class ModeBlenderContext final : public skc::BlenderContext {
public:
    explicit ModeBlenderContext(SkBlendMode mode) : fMode(mode) {}
    void blendSpan(const skc::ColorSpan& src, skc::ColorSpan& dst, int count) override {
        skc::blendSpan(fMode, src, dst, count);
    }

private:
    SkBlendMode fMode;
};

class ModeBlender final : public SkBlenderBase {
public:
    explicit ModeBlender(SkBlendMode mode) : fMode(mode) {}
    std::optional<SkBlendMode> asBlendMode() const override { return fMode; }
    std::unique_ptr<skc::BlenderContext> makeContext() const override {
        return std::make_unique<ModeBlenderContext>(fMode);
    }
    const char* getTypeName() const override { return "SkBlendModeBlender"; }

private:
    SkBlendMode fMode;
};

} // namespace

sk_sp<SkBlender> SkBlender::Mode(SkBlendMode mode) {
    if (static_cast<unsigned>(mode) >= kSkBlendModeCount) {
        return nullptr;
    }
    static const std::array<sk_sp<SkBlender>, kSkBlendModeCount> blenders = [] {
        std::array<sk_sp<SkBlender>, kSkBlendModeCount> all;
        for (int i = 0; i < kSkBlendModeCount; ++i) {
            all[i] = sk_make_sp<ModeBlender>(static_cast<SkBlendMode>(i));
        }
        return all;
    }();
    return blenders[static_cast<int>(mode)];
}
