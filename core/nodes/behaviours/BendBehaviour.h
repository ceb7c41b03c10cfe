#pragma once

#include "core/nodes/BehaviourNode.h"

namespace orrery {

struct Path;
struct Rect;

// The index of the point a bend keeps in place: kind 0 the first smallest x, 1 the first largest x,
// 2 the first largest y, 3 the first smallest y, 4 the first nearest to the centre of the bounds; 0 for
// a path of fewer than two points.
int findPinPoint(const Path& path, int kind);
// Bends the straight-segment path in place into an arc of angle degrees about the pinned side (pin 1 or
// 2) or centre (any other pin) of the box, along x when horizontal, else along y; curves are dropped.
// Nothing changes below a thousandth of a degree, or when the box has no extent along the bend.
void bendPath(Path& path, short pin, float angle, bool horizontal, const Rect& box);

} // namespace orrery

// A deformer that bends the mesh into an arc, horizontally (x drives the angle) or vertically, about a
// pinned edge or the centre, whole or piece by piece at one depth of the tree; the geometry is first
// divided into short straight pieces, and each bent piece is shifted back so that its pinned point
// stays where it was.
class bendBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Bend;

    void bend(Var& out, InputManager& manager);
    void bendMesh(Bend& bend, PolyMesh& mesh);
};
