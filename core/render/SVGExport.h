#pragma once

#include "core/values/Num.h"

#include <string>

class DrawableNode;

namespace orrery {

// One frame of a composition written as an SVG document through the ordinary painting of its render
// items: size is the composition's resolution in pixels and scale the render scale, so the document is
// size × scale with the composition's centre in its middle and y pointing down. A file that cannot be
// opened is reported in the log and nothing is written.
void generateSVG(DrawableNode& node, const std::string& path, num2<int> size, double scale,
                 bool skipFrameGeometry);

// The SVG text of one layer and what is drawn under it, framed exactly on its total bounds.
std::string nodeToSVG(DrawableNode& node);

} // namespace orrery
