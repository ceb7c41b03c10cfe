#include "core/nodes/shapes/PatternShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void patternShape::setup() {
    setNodeOutput("polyMesh", &patternShape::calcShape);
    ShapeNode::setup();
}

void patternShape::calcShape(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(in))
        return;
    static const struct {
        int size = orrery::attrIdOf("patternShape", "size");
        int count = orrery::attrIdOf("patternShape", "count");
        int angle = orrery::attrIdOf("patternShape", "angle");
    } id;
    const auto size = in.value<num2<int>>(in.internal(id.size));
    const int count = in.value<int>(in.internal(id.count));
    const double angle = in.value<double>(in.internal(id.angle));
    mesh->clear();

    const int extent = std::max(size.x, size.y);
    // In 64 bits: the squares of large sizes overflow an int.
    const double diagonal = std::sqrt(double(int64_t(size.x) * size.x + int64_t(size.y) * size.y));
    const double half = extent * 0.5;
    orrery::Path path;
    // The step comes from the count asked for, so a count above the limit keeps the placement of the
    // lines drawn; a count of 0 or less draws nothing.
    const int lines = orrery::clampCount(*this, "count", count, 0, orrery::kMaxContourPoints);
    const int step = lines > 0 ? extent / count : 0;
    for (int i = 0; i < lines; ++i) {
        const double x = double(int64_t(i) * step) - half;
        path.moveTo({x, -diagonal * 0.5});
        path.lineTo({x, diagonal * 0.5});
    }
    SkMatrix rotation;
    rotation.setRotate(float(angle));
    path.transform(rotation);
    mesh->setGeometry(path);
    applyCommon(out, in);
}
