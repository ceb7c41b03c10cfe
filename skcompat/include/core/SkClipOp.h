#pragma once

// How a new clip shape combines with the current clip.
enum class SkClipOp {
    kDifference,
    kIntersect,
    kMax_EnumValue = kIntersect,
};
