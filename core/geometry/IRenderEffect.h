#pragma once

#include "core/geometry/Rect.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"

class SkSurface;

// The image that flows through a chain of render effects: the picture of a mesh so far, as a shader in
// the mesh's local coordinates, and the local area it covers. Effects that spread pixels enlarge it.
struct EffectImage {
    sk_sp<SkShader> shader;
    orrery::Rect rect;
};

namespace orrery {

// An effect that turns the image of a rendered mesh into another one: a blur, a shadow, a colour change.
// Meshes hold their effects by reference and run them in list order; the painter implements them, the
// filter nodes make them. Immutable once made, apart from the uniform block an effect refills per apply.
class IRenderEffect : public SkRefCnt {
public:
    // itemMatrix maps the local coordinates into the reference of shaders and effects; surface is the
    // offscreen the image was rendered on; resolutionScale is device pixels per local unit, and
    // samplingScale the canvas's scale over it (0 when the next effect samples smoothly itself).
    virtual EffectImage apply(EffectImage in, const SkMatrix* itemMatrix, sk_sp<SkSurface> surface,
                              double resolutionScale, double samplingScale) = 0;

    // An effect that wants the rendered layer sampled smoothly sets it.
    bool linearSampling = false;
    // An effect that needs crisp pixels clears it, whatever the others want.
    bool allowLinearSampling = true;
};

} // namespace orrery
