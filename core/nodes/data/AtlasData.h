#pragma once

#include "core/geometry/Shader.h"

#include <cstdint>
#include <unordered_map>

// One row of the atlas: the cells of one image sequence and how particles play them.
struct AtlasSequence {
    // Cell size in texture units.
    double width = 0.0;
    double height = 0.0;
    int32_t frameCount = 1;
    // Top of the row.
    double yOffset = 0.0;
    // The cells are spread over a particle's life rather than played at fps.
    bool fitToLifespan = false;
    bool loopSequence = false;
    double fps = 25.0;
    // 0 the whole cell, 1 and 2 a centred square of it.
    int32_t scaleMode = 0;
};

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
    // The rows by row number.
    std::unordered_map<int32_t, AtlasSequence> sequences;
};
