#include "core/nodes/shapes/OutlineShape.h"

#include "core/geometry/PathOffset.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/util/DashPattern.h"
#include "include/core/SkPathEffect.h"

#include <cstdint>
#include <string>

void outlineShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &outlineShape::computePolyMesh);
}

void outlineShape::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    if (attribute->topmost()->getId() != "inputShape")
        return;
    attribute->port().addInternalInput("polyMesh");
    attribute->port().addInternalInput("transform");
}

void outlineShape::computePolyMesh(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(in))
        return;
    static const struct {
        int preserveMaterials = orrery::attrIdOf("outline", "preserveMaterials");
        int width = orrery::attrIdOf("outline", "width");
        int capStyle = orrery::attrIdOf("outline", "capStyle");
        int joinStyle = orrery::attrIdOf("outline", "joinStyle");
        int align = orrery::attrIdOf("outline", "align");
        int offset = orrery::attrIdOf("outline", "offset");
        int cleanUp = orrery::attrIdOf("outline", "cleanUp");
        int miter = orrery::attrIdOf("outline", "miter");
        int trim = orrery::attrIdOf("outline", "trim");
        int reversePath = orrery::attrIdOf("outline", "reversePath");
        int trimStart = orrery::attrIdOf("outline", "trimStart");
        int trimEnd = orrery::attrIdOf("outline", "trimEnd");
        int trimTravel = orrery::attrIdOf("outline", "trimTravel");
        int dashPattern = orrery::attrIdOf("outline", "dashPattern");
        int dashOffset = orrery::attrIdOf("outline", "dashOffset");
        int inputShape = orrery::attrIdOf("outline", "inputShape");
        int shapePolyMesh = getAttrId(requireDefinition_("shape"), "polyMesh");
    } id;
    const bool preserveMaterials = in.value<bool>(in.internal(id.preserveMaterials));
    OutlineSettings settings;
    Stroke& stroke = settings.stroke;
    in.pull(in.internal(id.width), stroke.width);
    stroke.cap = in.value<int>(in.internal(id.capStyle));
    stroke.join = uint8_t(in.value<int>(in.internal(id.joinStyle)));
    stroke.align = in.value<int>(in.internal(id.align));
    in.pull(in.internal(id.offset), settings.offset);
    in.pull(in.internal(id.cleanUp), settings.cleanUp);
    in.pull(in.internal(id.miter), stroke.miterLimit);
    in.pull(in.internal(id.trim), stroke.trimEnabled);
    in.pull(in.internal(id.reversePath), stroke.trim.reversed);
    in.pull(in.internal(id.trimStart), stroke.trim.start);
    in.pull(in.internal(id.trimEnd), stroke.trim.end);
    in.pull(in.internal(id.trimTravel), stroke.trim.travel);
    std::string dashPattern;
    in.pull(in.internal(id.dashPattern), dashPattern);
    const double dashOffset = in.value<double>(in.internal(id.dashOffset));
    stroke.trim.start *= 0.01;
    stroke.trim.end *= 0.01;
    stroke.trim.travel *= 0.01;
    stroke.dash = orrery::dashPathEffect(dashPattern, dashOffset * 0.01);

    mesh->clear();
    // A layer in 3D outlines its shapes where they lie in their own space.
    const bool flat = is3D();
    if (Attribute* shapes = getActiveAttribute(id.inputShape)) {
        for (Attribute* entry : shapes->getChildren()) {
            if (!entry->inputAttr())
                continue;
            const auto source = in.value<PolyMesh>(in.external(entry, id.shapePolyMesh));
            const SkMatrix transform =
                flat ? SkMatrix::I() : TransformNode::getTransform(entry->inputNode(), in);
            if (stroke.width > 0.0)
                outlineMeshTree(source, transform, *mesh, settings, preserveMaterials);
        }
    }
    mesh->geometry()->setFillRule(SkPathFillType::kWinding);
    applyCommon(out, in);
}

void outlineShape::outlineMeshTree(const PolyMesh& mesh, const SkMatrix& transform, PolyMesh& output,
                                   const OutlineSettings& settings, bool preserveMaterials) {
    for (const PolyMesh& child : mesh.submeshes)
        outlineMeshTree(child, transform, output, settings, preserveMaterials);
    outlineMesh(mesh, transform, output, settings, preserveMaterials);
}

void outlineShape::outlineMesh(const PolyMesh& mesh, const SkMatrix& transform, PolyMesh& output,
                               const OutlineSettings& settings, bool preserveMaterials) {
    if (mesh.geometry()->pointCount() == 0)
        return;
    orrery::Path path = *mesh.geometry();
    path.transform(transform);
    path = orrery::offsetPath(path, settings.offset, false, false);
    settings.stroke.apply(path);
    if (settings.cleanUp)
        path = path.simplified().asWinding();
    if (!preserveMaterials) {
        output.geometry()->append(path);
        return;
    }
    PolyMesh outline(path);
    if (mesh.stroke)
        outline.fill = mesh.stroke->fill;
    else if (mesh.fill)
        outline.fill = mesh.fill;
    output.addSubmesh(std::move(outline));
}
