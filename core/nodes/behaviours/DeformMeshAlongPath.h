#pragma once

class PolyMesh;

namespace orrery {

struct Path;
class CompoundGraphSampler;

// Bends the mesh and all its descendants along the path (in the mesh's coordinates), in place. The
// longer side of the tree's bounds is laid along the path from the travel fraction on and the other
// coordinate becomes a sideways offset, scaled by twice the thickness graph at the point's place
// along the mesh. keepSide false turns the offsets over; keepSign false mirrors those of a mesh that
// lies along x; stretch fits the mesh to the path's whole length; loop wraps positions around the path
// instead of continuing past its ends along the end directions. extraScale moves every point sideways
// by that fraction of the path's length. Nothing happens when the path or the mesh has no extent.
void deformMeshAlongPath(const Path& path, PolyMesh& mesh, double travel, double extraScale,
                         const CompoundGraphSampler& thickness, bool keepSide, bool stretch, bool keepSign,
                         bool loop);

} // namespace orrery
