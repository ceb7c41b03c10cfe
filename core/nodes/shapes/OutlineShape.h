#pragma once

#include "core/geometry/Stroke.h"
#include "core/nodes/ShapeNode.h"

// Replaces every path of the shapes in "inputShape" by the filled outline of its stroke, after growing it
// by "offset": merged into one geometry, or one child mesh per source mesh painted as that mesh was.
class outlineShape : public ShapeNode {
public:
    struct OutlineSettings {
        double offset = 0.0;
        bool cleanUp = false;
        Stroke stroke;
    };

    void setup() override;
    // An outline follows the outlines and placements of the shapes it is built from.
    void onIncomingConnection(Attribute* attribute) override;
    void computePolyMesh(Var& out, InputManager& in);

    // Outlines every mesh of the tree into output, children before their parent, each geometry moved by
    // the node transform alone.
    static void outlineMeshTree(const PolyMesh& mesh, const SkMatrix& transform, PolyMesh& output,
                                const OutlineSettings& settings, bool preserveMaterials);
    static void outlineMesh(const PolyMesh& mesh, const SkMatrix& transform, PolyMesh& output,
                            const OutlineSettings& settings, bool preserveMaterials);
};
