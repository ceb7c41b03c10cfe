#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"

#include <string_view>

class SkRuntimeEffect;

namespace orrery {

// A user-written shader in the skia shading language with the effect compiled from it and the
// compiler's error text. It compiles again only when the source changes.
class ShaderProgram {
public:
    ShaderProgram();
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&);
    ShaderProgram& operator=(const ShaderProgram&);

    void setCode(std::string_view code);

    const SkString& code() const { return code_; }
    // Empty when the last compilation succeeded.
    const SkString& errorText() const { return errorText_; }
    // Null before the first compilation and after a failed one.
    const sk_sp<SkRuntimeEffect>& effect() const { return effect_; }

private:
    SkString code_;
    SkString errorText_;
    sk_sp<SkRuntimeEffect> effect_;
};

} // namespace orrery
