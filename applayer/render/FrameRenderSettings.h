#pragma once

#include "applayer/render/RenderSettings.h"

#include <string>

class Api;

namespace orrery {

// One PNG still of the active composition's current frame, named name in folder.
RenderSettings pngFrameRenderSettings(Api* api, const std::string& name, const std::string& folder);
// The same as SVG; skipComps 1 leaves the composition backgrounds out.
RenderSettings svgFrameRenderSettings(Api* api, const std::string& name, const std::string& folder,
                                      int skipComps);

} // namespace orrery
