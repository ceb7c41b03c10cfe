#pragma once

#include "core/geometry/Shader.h"

#include <unordered_map>

// The image atlas that textured particles sample.
class AtlasData {
public:
    AtlasData();
    AtlasData(const AtlasData& other);
    AtlasData(AtlasData&& other) noexcept;
    AtlasData& operator=(const AtlasData& other);
    AtlasData& operator=(AtlasData&& other) noexcept;
    ~AtlasData();

    // Never equal, so every one is taken as a change.
    bool operator==(const AtlasData&) const { return false; }

    // The atlas builder puts the atlas image's shader into this layer.
    Shader shader;
    // Image-sequence settings by key: frame rate, looping, fit to lifespan, scale
    // mode, image count.
    std::unordered_map<int, double> sequenceSettings;
};
