#pragma once

#include "core/geometry/Filter.h"
#include "core/geometry/IRenderEffect.h"
#include "core/geometry/MeshParticles.h"
#include "core/geometry/Path.h"
#include "core/geometry/Rect.h"
#include "core/geometry/Stroke.h"
#include "core/geometry/VectorFill.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkMatrix.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orrery {

// How a non-empty clipping mask clips the canvas.
enum Clip : int32_t {
    ClipAntiAliased = 0,
    ClipInLayer = 1,
    ClipAliased = 2,
};

// How a mesh is composited against its track matte.
enum MatteMode : int32_t {
    MatteAlpha = 0,
    MatteAlphaInverted = 1,
    MatteLuma = 2,
    MatteLumaInverted = 3,
    MattePainted = 4,
    MattePaintedInverted = 5,
    MatteOver = 6,
};

} // namespace orrery

// The styled drawable value that nodes pass on and rendering paints. The outline is stored
// already mapped by the total transform, so a tree of meshes draws without per-mesh path
// transforms; a transform change re-maps it once by the change. The clipping mask stays in the
// mesh's own space and is mapped whenever it is read.
class PolyMesh {
public:
    PolyMesh();
    explicit PolyMesh(const orrery::Path& path);
    explicit PolyMesh(orrery::Path&& path);
    PolyMesh(const orrery::Path& path, Color fillColour);
    PolyMesh(const orrery::Path& path, Color fillColour, Color strokeColour);
    PolyMesh(const PolyMesh& other);
    PolyMesh(PolyMesh&& other) noexcept;
    PolyMesh& operator=(const PolyMesh& other);
    PolyMesh& operator=(PolyMesh&& other) noexcept;
    ~PolyMesh();

    // Meshes never compare equal: a consumer must always take a new one.
    bool operator==(const PolyMesh&) const { return false; }

    void setTransform(const SkMatrix& m);
    SkMatrix transform() const { return m_transform; }
    SkMatrix totalTransform() const { return m_totalTransform; }
    void addSubmesh(const PolyMesh& m);
    void addSubmesh(PolyMesh&& m);

    // p must already be in the space of the total transform.
    void setGeometry(const orrery::Path& p);
    orrery::Path* geometry() { return &m_geometry; }
    const orrery::Path* geometry() const { return &m_geometry; }
    void setVisible(bool visible) { m_visible = visible; }
    bool visible() const { return m_visible; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    double opacity() const { return m_opacity; }
    // Modes that would erase what lies below are painted as source-over.
    void setBlendMode(SkBlendMode mode);
    // The outlines of the whole tree in one path, submeshes before their parent.
    orrery::Path getFlattenedPath() const;
    // The points of the whole tree mapped by m; the mesh itself is left as it is.
    std::vector<num2<double>> getPoints(const SkMatrix& m, bool asPolygons) const;
    void clear();

    // p is in the mesh's own space.
    void setClippingMask(const orrery::Path& p);
    orrery::Path clippingMask() const;
    bool hasClippingMask() const { return !m_clippingMask.empty(); }
    void setClippingMode(orrery::Clip mode) { clippingMode = mode; }
    void setFeather(double value) { feather = value; }
    double getFeather() const { return feather; }
    void setFeatherClippingMask(bool value) { m_featherClippingMask = value; }
    bool featherClippingMask() const { return m_featherClippingMask; }
    void setTrackMatte(const PolyMesh& m);
    PolyMesh trackMatte() const;
    // Only a matte with submeshes counts: the matte builder adds one per matte layer.
    bool hasTrackMatte() const;
    void setTrackMatteMode(orrery::MatteMode mode) { trackMatteMode = mode; }

    // The meshes at that depth of the tree below this one (this mesh is depth 0); 0 for a negative
    // depth or one deeper than the tree.
    unsigned countAtDepth(int depth) const;

    // The all-zero rectangle stands for no bounds at all.
    orrery::Rect fullBoundingBox() const;
    orrery::Rect fullBoundingBox(const SkMatrix& m) const;
    orrery::Rect fullBoundingBoxFast() const;
    orrery::Rect particlesBoundingBox() const;
    orrery::Rect getStyledBounds(const SkMatrix& m) const;
    orrery::Rect getStyledBounds(const SkMatrix& m, const VectorFill* parentFill,
                                 const Stroke* parentStroke) const;
    bool intersectsWithStyle(const orrery::Path& path) const;
    bool styledPathContains(num2<double> point) const;

    std::optional<VectorFill> fill;
    std::optional<Stroke> stroke;
    std::vector<Filter> filters;
    // Run in order on the mesh rendered offscreen.
    std::vector<sk_sp<orrery::IRenderEffect>> renderEffects;
    int32_t trackMatteMode = orrery::MattePainted;
    // The sigma of the renderer's soft edge in device pixels; 0 or less is a hard edge.
    double feather = 0.0;
    int32_t clippingMode = orrery::ClipAntiAliased;
    int32_t blendMode = static_cast<int32_t>(SkBlendMode::kSrcOver);
    bool isGroup = false;
    bool isCompositionReference = false;
    bool isComposition = false;
    bool inheritsStyle = true;
    bool linearGamma = false;
    bool isGuide = false;
    bool drawOnTopOfParent = true;
    bool hasParticles = false;
    orrery::MeshParticles particles;
    std::vector<PolyMesh> submeshes;

private:
    void setParentTransform(const SkMatrix& parent);
    void collectPoints(const SkMatrix& m, bool asPolygons, std::vector<num2<double>>& out) const;
    bool intersectsWithStyle(const orrery::Path& path, const VectorFill* parentFill,
                             const Stroke* parentStroke) const;
    bool styledPathContains(num2<double> point, const VectorFill* parentFill,
                            const Stroke* parentStroke) const;

    SkMatrix m_transform;
    SkMatrix m_totalTransform;
    orrery::Path m_geometry;
    orrery::Path m_clippingMask;
    std::vector<PolyMesh> m_trackMatte;
    bool m_featherClippingMask = false;
    bool m_visible = true;
    double m_opacity = 1.0;
};
