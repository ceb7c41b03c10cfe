#include "core/nodes/behaviours/VoxelizeBehaviour.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/nodes/data/PointData.h"

#include <cmath>
#include <cstdint>

namespace {

struct Ids {
    int size = orrery::attrIdOf("voxelize", "size");
    int voxelScale = orrery::attrIdOf("voxelize", "voxelScale");
    int screenSpace = orrery::attrIdOf("voxelize", "screenSpace");
    int resolution = orrery::attrIdOf("voxelize", "resolution");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// The cells of the grid the path's bounds get at that cell size, as the grid sampling counts them.
double cellCount(const orrery::Path& path, double size) {
    const orrery::Rect bounds = path.boundingRect();
    return std::max(0.0, std::round(bounds.size.x / size)) * std::max(0.0, std::round(bounds.size.y / size));
}

} // namespace

void voxelizeBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &voxelizeBehaviour::calcOut);
}

void voxelizeBehaviour::calcOut(Var& out, InputManager& in) {
    using orrery::pulled;
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const double size = pulled<double>(in, ids().size);
    const double scale = pulled<double>(in, ids().voxelScale);
    // Read for stored scenes: the grid is always laid over each piece's own bounds.
    const bool screenSpace = pulled<bool>(in, ids().screenSpace);
    num2<int> resolution{0, 0};
    if (screenSpace && isAttrConnected(this, "resolution"))
        resolution = pulled<num2<int>>(in, ids().resolution);
    if (!(size >= 1))
        return;
    orrery::forEachGeometryChildrenFirst(*mesh, [&](PolyMesh& each) {
        const orrery::Path& geometry = *each.geometry();
        double cell = size;
        const double cells = cellCount(geometry, cell);
        const int64_t asked = !(cells > 0) ? 0 : cells > 9e18 ? INT64_MAX : int64_t(cells);
        const int64_t allowed = gridCells.clamp(asked, *this);
        if (allowed < asked)
            cell *= std::sqrt(cells / double(allowed)) * 1.001;
        const double side = std::abs(cell * scale);
        PointData centres;
        geometry.fillGridPoints(cell, false, resolution, centres);
        orrery::Path squares;
        squares.setFillRule(SkPathFillType::kWinding);
        for (const num2<double>& c : centres.positions)
            squares.addScreenRect(c.x - side / 2, c.y - side / 2, side, side);
        *each.geometry() = squares;
    });
}
