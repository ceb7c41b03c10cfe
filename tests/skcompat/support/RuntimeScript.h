#pragma once

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkShader.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace orrery::test {

// The runtime-effect parts of drawing descriptions (tools/skref/ops/runtime.js reads the same):
// uniforms as a list of floats and {"int": n}.
sk_sp<SkData> uniformBlock(const nlohmann::json& uniforms);

// {"kind": "runtime", "sksl", "uniforms", "children": [...], "localMatrix"}; children are made by
// makeChild (null for a null child). Null when the program does not compile.
sk_sp<SkShader> runtimeShader(const nlohmann::json& desc,
                              const std::function<sk_sp<SkShader>(const nlohmann::json&)>& makeChild);

// {"sksl", "uniforms"}
sk_sp<SkBlender> runtimeBlender(const nlohmann::json& desc);

// {"kind": "runtime", "sksl", "uniforms", "children": [shaders]}: a colour filter program.
sk_sp<SkColorFilter>
runtimeColorFilter(const nlohmann::json& desc,
                   const std::function<sk_sp<SkShader>(const nlohmann::json&)>& makeChild);

} // namespace orrery::test
