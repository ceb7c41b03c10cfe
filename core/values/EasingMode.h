#pragma once

#include <cstdint>

namespace orrery {

// Easing applied to the segment that leaves a key: none, one of the easing curves, or a custom
// expression. Stored values outside the named ones are kept as they are.
enum class EasingMode : int32_t {
    None = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInQuart = 7,
    EaseOutQuart = 8,
    EaseInOutQuart = 9,
    EaseInQuint = 10,
    EaseOutQuint = 11,
    EaseInOutQuint = 12,
    EaseInSine = 13,
    EaseOutSine = 14,
    EaseInOutSine = 15,
    EaseInCirc = 16,
    EaseOutCirc = 17,
    EaseInOutCirc = 18,
    EaseInExpo = 19,
    EaseOutExpo = 20,
    EaseInOutExpo = 21,
    EaseInElastic = 22,
    EaseOutElastic = 23,
    EaseInOutElastic = 24,
    EaseInElasticSoft = 25,
    EaseOutElasticSoft = 26,
    EaseInOutElasticSoft = 27,
    EaseInBack = 28,
    EaseOutBack = 29,
    EaseInOutBack = 30,
    EaseInBounce = 31,
    EaseOutBounce = 32,
    EaseInOutBounce = 33,
    // The segment's easing expression in the variables t and x.
    Custom = 34,
};

} // namespace orrery
