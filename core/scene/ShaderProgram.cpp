#include "core/scene/ShaderProgram.h"

#include "include/effects/SkRuntimeEffect.h"

namespace orrery {

ShaderProgram::ShaderProgram() = default;
ShaderProgram::~ShaderProgram() = default;
ShaderProgram::ShaderProgram(const ShaderProgram&) = default;
ShaderProgram& ShaderProgram::operator=(const ShaderProgram&) = default;

void ShaderProgram::setCode(std::string_view code) {
    if (code_.size() == code.size() && std::string_view(code_.c_str(), code_.size()) == code)
        return;
    code_ = SkString(code.data(), code.size());
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(code_));
    effect_ = std::move(result.effect);
    errorText_ = std::move(result.errorText);
}

} // namespace orrery
