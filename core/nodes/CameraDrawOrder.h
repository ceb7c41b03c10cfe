#pragma once

#include "include/core/SkM44.h"

#include <utility>
#include <vector>

class DrawableNode;
class InputManager;

namespace orrery {

// The layers below root that a composition with a camera paints on their own, each with its global 3D
// matrix, first entry first (at the back): the 2D layers below the last 3D layer, then the 3D layers
// sorted from far to near as the camera sees them, with the 2D layers among them painted in one run,
// then the 2D layers above the first 3D layer. A 2D layer that is not listed is painted by the layer
// that lists it. Without a manager the matrices are the render transforms.
std::vector<std::pair<SkM44, DrawableNode*>> getNodesInDrawOrder(DrawableNode* root, InputManager* manager,
                                                                 bool includeHidden);

} // namespace orrery
