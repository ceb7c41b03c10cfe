#include "src/shaders/SkShaderBase.h"

namespace {

class SkEmptyShader final : public SkShaderBase {
public:
    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec&) const override {
        return nullptr;
    }
    std::unique_ptr<skc::PointShaderContext> makePointContext(const skc::ShaderContextRec&) const override {
        return nullptr;
    }
    const char* getTypeName() const override { return "SkEmptyShader"; }
};

} // namespace

sk_sp<SkShader> SkShaders::Empty() {
    return sk_make_sp<SkEmptyShader>();
}
