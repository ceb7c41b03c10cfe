#include "include/core/SkBlender.h"

#include "src/core/SkBlenderBase.h"

#include <array>

namespace {

class ModeBlender final : public SkBlenderBase {
public:
    explicit ModeBlender(SkBlendMode mode) : fMode(mode) {}
    std::optional<SkBlendMode> asBlendMode() const override { return fMode; }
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
