#pragma once

#include "core/geometry/Line2D.h"
#include "core/nodes/ShapeNode.h"

class PolyMesh;

namespace orrery {
class Path;
} // namespace orrery

// Joins the points of the distribution on "sourceGenerator" to those of the one on "targetGenerator":
// to every target within a radius, to the nearest targets, or to the target of the same index. Each
// connection, a line or a cubic curve, is a submesh of its own that may carry a stroke evaluated under
// the connection's squared length.
class connectShape : public ShapeNode {
public:
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;
    void calcShape(Var& out, InputManager& in);

private:
    // What one evaluation reads once and counts as it goes.
    struct Run;

    void applyConnectionStroke(PolyMesh& mesh, double squaredDistance, const Run& run) const;
    void buildConnectionPath(num2<double> subject, num2<double> target, Line2D subjectLine, Line2D targetLine,
                             orrery::Path& path, Run& run) const;
    // Adds the connection from subject to target; false once the output holds as many as it may.
    bool addConnection(PolyMesh&& mesh, num2<double> subject, num2<double> target, const Line2D& subjectLine,
                       const Line2D& targetLine, Run& run) const;
};
