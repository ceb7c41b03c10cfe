#pragma once

#include <vector>

class Attribute;
class InputManager;
class Shader;

namespace orrery {

// Appends the paintable shader layers of a "colorShaders" list in entry order: entries whose shader
// node is hidden are skipped, disabled entries and layers with neither a shader nor a building
// callback are dropped. With readDisabled the layer of a disabled entry is still pulled, so its
// shader node is evaluated as the stroke material always did.
void appendMaterialLayers(Attribute* list, InputManager& manager, bool readDisabled,
                          std::vector<Shader>& layers);

} // namespace orrery
