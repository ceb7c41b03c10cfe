#pragma once

// How a shader fills the area outside its source: clamp to the edge, repeat, mirror, or leave transparent.
enum class SkTileMode {
    kClamp,
    kRepeat,
    kMirror,
    kDecal,
    kLastTileMode = kDecal,
};

static constexpr int kSkTileModeCount = static_cast<int>(SkTileMode::kLastTileMode) + 1;
