#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <optional>
#include <string>
#include <vector>

class PolyMesh;

// Builders of stock shape outlines, and two small questions about a mesh. Angles in degrees
// unless noted; angle 0 lies along +x and angles grow towards +y. An absent center is the origin.
namespace orrery::MeshUtils {

// A toothed wheel with a round hole; fewer than 3 teeth give nothing. toothThickness widens the
// tops (percent of half a step each side), taper.y narrows them and taper.x pulls the gap bottoms
// in (percent of a tooth's span); midpointPosition places the knee of each flank between the
// inner and outer radius.
Path createCog(int teeth, double radius, double thickness, double toothThickness, double radiusHole,
               num2<double> taper, double midpointPosition, std::optional<num2<double>> center);

Path createArrowBody(double bodyLength, double bodyWidth, std::optional<num2<double>> center);

// The head on the right end of the body; barbLength sets the barbs back over the body.
Path createArrowHead(double bodyLength, double bodyWidth, double headLength, double headWidth,
                     double barbLength, std::optional<num2<double>> center);

// A start point and one cubic (three points) per piece of at most a quarter turn, about the
// origin, from startAngle towards growing angles (radians); empty for a zero sweep.
std::vector<num2<double>> arcToBeziers(double startAngle, double endAngle, double radius);

// The open arc as cubics; empty for a zero sweep.
Path createArc(double startAngle, double endAngle, double radius);

// The band between the two radii over the sweep, turned a quarter so that angle 0 points along +y.
Path createArcShape(double startAngle, double endAngle, double innerRadius, double outerRadius,
                    std::optional<num2<double>> center);

// The hull counter-clockwise (y up) from the smallest point, without collinear points; fewer than
// four points come back as they are.
std::vector<num2<double>> makeConvexHull(std::vector<num2<double>> points);

// Where the mesh's origin is placed, or the centre of its outline when it is not transformed.
num2<double> getMeshPosition(PolyMesh* mesh);

// Moves the mesh's pivot to the centre of its bounds; the outline itself stays.
void alignPivotToBoundsCenter(PolyMesh& mesh);

// The points as a Python list literal, for debugging.
std::string pythonPoints(std::vector<num2<double>> points);

// Two circles joined by their outer tangents, as curves or as straight segments with extra
// points; trimEnds are percentages of the start-to-end axis.
Path createCapsule(num2<double> start, num2<double> end, num2<double> radius, num2<double> trimEnds,
                   bool bezier, num2<int> divisions, std::optional<num2<double>> center);

// The capsule from (0, 0) to (length, 0).
Path createCapsule(double length, num2<double> radius, num2<double> trimEnds, bool bezier,
                   num2<int> divisions, std::optional<num2<double>> center);

} // namespace orrery::MeshUtils
