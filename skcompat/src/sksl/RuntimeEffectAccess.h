#pragma once

#include "include/effects/SkRuntimeEffect.h"

namespace skc {

class CompiledEffect;

// The compiled program behind a public effect, for the shader, colour filter and blender it makes.
struct RuntimeEffectAccess {
    static const CompiledEffect& Compiled(const SkRuntimeEffect& effect) { return *effect.fCompiled; }
};

} // namespace skc
