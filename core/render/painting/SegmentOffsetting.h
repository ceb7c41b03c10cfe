#pragma once

#include "core/geometry/Line2D.h"
#include "core/values/Num.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class SkPath;

// The two sides of one line or cubic of a variable-width stroke, each point carrying the half-width
// (x, y, half-width). Left is the side at +90 degrees from the direction of travel.
namespace orrery {

using WidthPoint = num3<double>;

// One control leg offset to both sides.
struct OffsetLeg {
    num2<double> leftStart{};
    num2<double> leftEnd{};
    double leftAngle = 0.0;
    num2<double> rightStart{};
    num2<double> rightEnd{};
    double rightAngle = 0.0;
    num2<double> start{};
    double startHalfWidth = 0.0;
    num2<double> end{};
    double endHalfWidth = 0.0;
};

// The first leg (only when the piece starts its outline, else all zero) and the last leg of a piece.
struct PieceEnds {
    OffsetLeg first{};
    OffsetLeg last{};
};

// One side of one piece, recorded in double precision.
struct OutlineRecorder {
    enum Verb : int32_t { Move = 0, Line = 1, Cubic = 4 };

    void moveTo(num2<double> point);
    void lineTo(num2<double> point);
    void cubicTo(num2<double> control1, num2<double> control2, num2<double> end);
    // Any verb other than a move or a cubic replays as a line.
    void appendTo(SkPath& path) const;

    // (verb, index of its first point).
    std::vector<std::pair<int32_t, int32_t>> commands;
    std::vector<num2<double>> points;
};

// Half-widths moving from start to end along the control polygon (not the curve parameter).
std::vector<WidthPoint> assignControlWidths(const std::vector<num2<double>>& points, double startHalfWidth,
                                            double endHalfWidth);
// A cubic (four points) as one offset cubic per side, refined by subdivision; anything else leg by leg.
// While firstPiece is set each side starts with a move, afterwards with a line; it is cleared once the
// piece has emitted.
void offsetSegment(PieceEnds& result, OutlineRecorder& left, OutlineRecorder& right,
                   const std::vector<WidthPoint>& points, bool& firstPiece);
// Emits nothing, leaving firstPiece as it was, when the offset legs cannot be intersected.
void offsetCubic(PieceEnds& result, OutlineRecorder& left, OutlineRecorder& right,
                 const std::array<WidthPoint, 4>& points, int depth, bool& firstPiece);
OffsetLeg makeOffsetLeg(num2<double> start, double startHalfWidth, num2<double> end, double endHalfWidth,
                        double angle);
// Where the two sides meet near the anchor; parallel sides are nudged towards the anchor first.
std::optional<num2<double>> intersectOffsetLegs(const Line2D& a, const Line2D& b, num2<double> anchor);
// Whether the cubic passes within one unit of the wanted point about its middle.
bool offsetMidpointFits(const std::array<num2<double>, 4>& cubic, num2<double> wanted);
// Keeps the point within 1.5 half-widths of the leg's end along the leg.
num2<double> clampOffsetControl(num2<double> legStart, num2<double> legEnd, double halfWidth,
                                num2<double> point);
// De Casteljau with the half-width interpolated too: out receives 2 * count - 1 points.
void splitWidthCurve(const WidthPoint* points, int count, double t, WidthPoint* out);

} // namespace orrery
