#include "tests/skcompat/support/RuntimeScript.h"

#include "include/core/SkMatrix.h"
#include "include/effects/SkRuntimeEffect.h"

#include <cstring>
#include <vector>

namespace orrery::test {

sk_sp<SkData> uniformBlock(const nlohmann::json& uniforms) {
    if (!uniforms.is_array() || uniforms.empty()) {
        return nullptr;
    }
    sk_sp<SkData> data = SkData::MakeUninitialized(uniforms.size() * 4);
    auto* bytes = static_cast<uint8_t*>(data->writable_data());
    for (size_t i = 0; i < uniforms.size(); ++i) {
        if (uniforms[i].is_object()) {
            int32_t v = uniforms[i].at("int").get<int32_t>();
            std::memcpy(bytes + 4 * i, &v, 4);
        } else {
            float v = uniforms[i].get<float>();
            std::memcpy(bytes + 4 * i, &v, 4);
        }
    }
    return data;
}

namespace {

// The "children" of a description, as shaders (a null entry a null child).
std::vector<SkRuntimeEffect::ChildPtr>
shaderChildren(const nlohmann::json& desc,
               const std::function<sk_sp<SkShader>(const nlohmann::json&)>& makeChild) {
    std::vector<SkRuntimeEffect::ChildPtr> children;
    if (desc.contains("children")) {
        for (const nlohmann::json& c : desc.at("children")) {
            children.emplace_back(c.is_null() ? nullptr : makeChild(c));
        }
    }
    return children;
}

} // namespace

sk_sp<SkShader> runtimeShader(const nlohmann::json& desc,
                              const std::function<sk_sp<SkShader>(const nlohmann::json&)>& makeChild) {
    auto [effect, error] = SkRuntimeEffect::MakeForShader(SkString(desc.at("sksl").get<std::string>()));
    if (!effect) {
        return nullptr;
    }
    std::vector<SkRuntimeEffect::ChildPtr> children = shaderChildren(desc, makeChild);
    SkMatrix local = SkMatrix::I();
    if (desc.contains("localMatrix")) {
        const auto& m = desc.at("localMatrix");
        local = SkMatrix::MakeAll(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    }
    return effect->makeShader(uniformBlock(desc.value("uniforms", nlohmann::json::array())),
                              {children.data(), children.size()}, &local);
}

sk_sp<SkBlender> runtimeBlender(const nlohmann::json& desc) {
    auto [effect, error] = SkRuntimeEffect::MakeForBlender(SkString(desc.at("sksl").get<std::string>()));
    if (!effect) {
        return nullptr;
    }
    return effect->makeBlender(uniformBlock(desc.value("uniforms", nlohmann::json::array())));
}

sk_sp<SkColorFilter>
runtimeColorFilter(const nlohmann::json& desc,
                   const std::function<sk_sp<SkShader>(const nlohmann::json&)>& makeChild) {
    auto [effect, error] = SkRuntimeEffect::MakeForColorFilter(SkString(desc.at("sksl").get<std::string>()));
    if (!effect) {
        return nullptr;
    }
    std::vector<SkRuntimeEffect::ChildPtr> children = shaderChildren(desc, makeChild);
    return effect->makeColorFilter(uniformBlock(desc.value("uniforms", nlohmann::json::array())),
                                   {children.data(), children.size()});
}

} // namespace orrery::test
