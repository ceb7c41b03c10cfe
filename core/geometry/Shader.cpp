#include "core/geometry/Shader.h"

#include "include/core/SkShader.h"

Shader::Shader() = default;
Shader::Shader(const Shader& other) = default;
Shader::Shader(Shader&& other) noexcept = default;
Shader& Shader::operator=(const Shader& other) = default;
Shader& Shader::operator=(Shader&& other) noexcept = default;
Shader::~Shader() = default;
