#pragma once

#include "applayer/render/RenderSettings.h"

#include <string>

class Api;

namespace commands {

struct Render;

// Loads the scene file into the application object, applies the asset swaps and renders: every selected
// render-queue item, one item by id, or one render built from the options. Returns the exit code.
int processRenderCommand(Api* api, const Render& values);

// The render that the options describe, on the loaded scene.
orrery::RenderSettings renderSettingsFromOptions(Api* api, const Render& values);

// The ProRes codec index of a codec name in any letter case; 1 (422) for any other text.
int proResCodecFromName(const std::string& name);

} // namespace commands
