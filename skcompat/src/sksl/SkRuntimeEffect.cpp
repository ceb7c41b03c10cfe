#include "include/effects/SkRuntimeEffect.h"

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "src/sksl/CompiledEffect.h"
#include "src/sksl/ProgramCache.h"
#include "src/sksl/RuntimeBlender.h"
#include "src/sksl/RuntimeColorFilter.h"
#include "src/sksl/RuntimeShader.h"

size_t SkRuntimeEffect::Uniform::sizeInBytes() const {
    static constexpr size_t kSizes[] = {4, 8, 12, 16, 16, 36, 64, 4, 8, 12, 16};
    return kSizes[static_cast<int>(type)] * static_cast<size_t>(count);
}

SkRuntimeEffect::ChildPtr::ChildPtr(sk_sp<SkShader> s) : fShader(std::move(s)) {}
SkRuntimeEffect::ChildPtr::ChildPtr(sk_sp<SkColorFilter> cf) : fColorFilter(std::move(cf)) {}
SkRuntimeEffect::ChildPtr::ChildPtr(sk_sp<SkBlender> b) : fBlender(std::move(b)) {}
SkRuntimeEffect::ChildPtr::ChildPtr(const ChildPtr&) = default;
SkRuntimeEffect::ChildPtr& SkRuntimeEffect::ChildPtr::operator=(const ChildPtr&) = default;
SkRuntimeEffect::ChildPtr::~ChildPtr() = default;

SkRuntimeEffect::SkRuntimeEffect(std::shared_ptr<const skc::CompiledEffect> compiled)
    : fCompiled(std::move(compiled)) {}

SkRuntimeEffect::~SkRuntimeEffect() = default;

SkRuntimeEffect::Result SkRuntimeEffect::Make(int kind, SkString sksl) {
    skc::CompiledEffect::Outcome outcome = skc::ProgramCache::Global().find(
        static_cast<skc::sksl::ProgramKind>(kind), std::string_view(sksl.c_str(), sksl.size()));
    if (!outcome.effect) {
        return {nullptr, SkString(outcome.errorText)};
    }
    return {sk_sp<SkRuntimeEffect>(new SkRuntimeEffect(std::move(outcome.effect))), SkString()};
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForShader(SkString sksl, const Options&) {
    return Make(static_cast<int>(skc::sksl::ProgramKind::kShader), std::move(sksl));
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForColorFilter(SkString sksl, const Options&) {
    return Make(static_cast<int>(skc::sksl::ProgramKind::kColorFilter), std::move(sksl));
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForBlender(SkString sksl, const Options&) {
    return Make(static_cast<int>(skc::sksl::ProgramKind::kBlender), std::move(sksl));
}

const std::string& SkRuntimeEffect::source() const {
    return fCompiled->source();
}

size_t SkRuntimeEffect::uniformSize() const {
    return fCompiled->uniformSize();
}

SkSpan<const SkRuntimeEffect::Uniform> SkRuntimeEffect::uniforms() const {
    return {fCompiled->uniforms().data(), fCompiled->uniforms().size()};
}

SkSpan<const SkRuntimeEffect::Child> SkRuntimeEffect::children() const {
    return {fCompiled->children().data(), fCompiled->children().size()};
}

const SkRuntimeEffect::Uniform* SkRuntimeEffect::findUniform(std::string_view name) const {
    for (const Uniform& u : fCompiled->uniforms()) {
        if (u.name == name) {
            return &u;
        }
    }
    return nullptr;
}

const SkRuntimeEffect::Child* SkRuntimeEffect::findChild(std::string_view name) const {
    for (const Child& c : fCompiled->children()) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

bool SkRuntimeEffect::validChildren(SkSpan<const ChildPtr> children) const {
    const auto& declared = fCompiled->children();
    if (children.size() != declared.size()) {
        return false;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const ChildPtr& c = children[i];
        if (c.isNull()) {
            continue;
        }
        switch (declared[i].type) {
        case Child::Type::kShader:
            if (!c.shader()) {
                return false;
            }
            break;
        case Child::Type::kColorFilter:
            if (!c.colorFilter()) {
                return false;
            }
            break;
        case Child::Type::kBlender:
            if (!c.blender()) {
                return false;
            }
            break;
        }
    }
    return true;
}

namespace {

bool validUniforms(const SkData* uniforms, size_t expected) {
    return (uniforms ? uniforms->size() : 0) == expected;
}

} // namespace

sk_sp<SkShader> SkRuntimeEffect::makeShader(sk_sp<const SkData> uniforms, sk_sp<SkShader> children[],
                                            size_t childCount, const SkMatrix* localMatrix,
                                            bool isOpaque) const {
    std::vector<ChildPtr> all;
    for (size_t i = 0; i < childCount; ++i) {
        all.emplace_back(children[i]);
    }
    if (fCompiled->kind() != skc::sksl::ProgramKind::kShader ||
        !validUniforms(uniforms.get(), this->uniformSize()) ||
        !this->validChildren({all.data(), all.size()})) {
        return nullptr;
    }
    return sk_make_sp<SkRuntimeShader>(sk_ref_sp(this), std::move(uniforms), std::move(all),
                                       localMatrix ? *localMatrix : SkMatrix::I(), isOpaque);
}

sk_sp<SkShader> SkRuntimeEffect::makeShader(sk_sp<const SkData> uniforms, SkSpan<const ChildPtr> children,
                                            const SkMatrix* localMatrix) const {
    if (fCompiled->kind() != skc::sksl::ProgramKind::kShader ||
        !validUniforms(uniforms.get(), this->uniformSize()) || !this->validChildren(children)) {
        return nullptr;
    }
    return sk_make_sp<SkRuntimeShader>(sk_ref_sp(this), std::move(uniforms),
                                       std::vector<ChildPtr>(children.begin(), children.end()),
                                       localMatrix ? *localMatrix : SkMatrix::I(), false);
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms) const {
    return this->makeColorFilter(std::move(uniforms), SkSpan<const ChildPtr>());
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms,
                                                      sk_sp<SkColorFilter> children[],
                                                      size_t childCount) const {
    std::vector<ChildPtr> all;
    for (size_t i = 0; i < childCount; ++i) {
        all.emplace_back(children[i]);
    }
    return this->makeColorFilter(std::move(uniforms), SkSpan<const ChildPtr>(all.data(), all.size()));
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms,
                                                      SkSpan<const ChildPtr> children) const {
    if (fCompiled->kind() != skc::sksl::ProgramKind::kColorFilter ||
        !validUniforms(uniforms.get(), this->uniformSize()) || !this->validChildren(children)) {
        return nullptr;
    }
    return sk_make_sp<SkRuntimeColorFilter>(sk_ref_sp(this), std::move(uniforms),
                                            std::vector<ChildPtr>(children.begin(), children.end()));
}

sk_sp<SkBlender> SkRuntimeEffect::makeBlender(sk_sp<const SkData> uniforms,
                                              SkSpan<const ChildPtr> children) const {
    if (fCompiled->kind() != skc::sksl::ProgramKind::kBlender ||
        !validUniforms(uniforms.get(), this->uniformSize()) || !this->validChildren(children)) {
        return nullptr;
    }
    return sk_make_sp<SkRuntimeBlender>(sk_ref_sp(this), std::move(uniforms),
                                        std::vector<ChildPtr>(children.begin(), children.end()));
}
