#pragma once

#include "core/geometry/Stroke.h"
#include "core/geometry/VectorFill.h"
#include "core/values/Color.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

class NodeBase;
class SkCanvas;
class SkColorFilter;
class SkImageFilter;
class SkMaskFilter;
class SkShader;

namespace ShapeRendering {

enum RenderQuality : int32_t {
    Full = 0,
    Draft = 1,
    Minimal = 2,
};

// What an editable shape draws of its neighbouring keyframes.
struct OnionSkin {
    int32_t framesBefore = 0;
    int32_t framesAfter = 0;
    bool outlinesOnly = false;
    Color beforeColor{0u};
    Color afterColor{0u};
    bool enabled = false;
};

// The state that travels down a tree of meshes while it is painted. Every paint call takes it by value
// or copies it before changing it for a subtree, so a change never travels back up. Copies share the
// skia objects it holds.
struct PaintInfo {
    PaintInfo();
    PaintInfo(const PaintInfo& other);
    PaintInfo& operator=(const PaintInfo& other);
    ~PaintInfo();

    SkCanvas* canvas = nullptr;
    double devicePixelRatio = 1.0;
    // From the painted item's coordinates to those that shaders and effects take as their reference.
    SkMatrix itemMatrix;
    SkMatrix layerMatrix;
    // An SkBlendMode value, or 30 and 31 for the two additive modes of our own.
    int32_t blendMode = 3;
    int32_t viewportPass = 0;
    double opacity = 1.0;
    bool featherClippingMask = false;
    double feather = 0.0;
    std::optional<Stroke> stroke;
    std::optional<VectorFill> fill;
    sk_sp<SkImageFilter> imageFilter;
    sk_sp<SkMaskFilter> maskFilter;
    sk_sp<SkColorFilter> colorFilter;
    sk_sp<SkShader> filterShader;
    int32_t filterQuality = 0;
    int32_t renderQuality = Full;
    bool paintWireframes = false;
    // Not owned. When it holds nodes only they (and compositions) paint their own mesh.
    const std::unordered_set<const NodeBase*>* isolatedNodes = nullptr;
    // 1 or 2: this item paints itself; 2 is reset to 0 once it has.
    int32_t isolationState = 0;
    bool skipFrameGeometry = false;
    bool ignoreBlendModes = false;
    OnionSkin onionSkin;
    bool skip3DChildren = false;
    bool paintChildren = true;
    bool hideGuides = true;
    double blurSigma = 0.0;
    bool overlayFill = false;
    Color overlayColor{0xff000000u};
};

} // namespace ShapeRendering
