#pragma once

#include "applayer/render/RenderSettings.h"

#include <functional>
#include <string>

class Api;

namespace orrery {

// Renders the settings' frame range of their composition, every step-th frame, to the files that the
// render path rules name, calling frameCompleted (when set) after each frame. Returns the path last
// written; empty text after one error line when nothing or not every frame was written, or when the
// pre- or post-render script failed (the post-render script runs whenever the pre-render one did). A
// render started inside a render is refused. Whatever way it ends, the activity, the active composition
// and its time, the image quality and the callback signals are as before.
std::string render(Api* api, RenderSettings settings, std::function<void()> frameCompleted);

} // namespace orrery
