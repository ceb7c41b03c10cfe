#pragma once

#include "core/values/EasingMode.h"

namespace orrery {

// The easing curves: each maps a progress x, normally in [0, 1], to an eased progress. Inputs are
// not clamped, and the elastic, back and bounce families leave [0, 1] on the way.
double easeInQuad(double x);
double easeOutQuad(double x);
double easeInOutQuad(double x);
double easeInCubic(double x);
double easeOutCubic(double x);
double easeInOutCubic(double x);
double easeInQuart(double x);
double easeOutQuart(double x);
double easeInOutQuart(double x);
double easeInQuint(double x);
double easeOutQuint(double x);
double easeInOutQuint(double x);
double easeInSine(double x);
double easeOutSine(double x);
double easeInOutSine(double x);
double easeInCirc(double x);
double easeOutCirc(double x);
double easeInOutCirc(double x);
double easeInExpo(double x);
double easeOutExpo(double x);
double easeInOutExpo(double x);
double easeInElastic(double x);
double easeOutElastic(double x);
double easeInOutElastic(double x);
double easeInElasticSoft(double x);
double easeOutElasticSoft(double x);
double easeInOutElasticSoft(double x);
double easeInBack(double x);
double easeOutBack(double x);
double easeInOutBack(double x);
double easeInBounce(double x);
double easeOutBounce(double x);
double easeInOutBounce(double x);

using EasingFunction = double (*)(double);

// The curve of modes 1 to 33; null for no easing (0), the custom expression (34) and values
// outside the enumeration.
EasingFunction easingFunction(EasingMode mode);

} // namespace orrery
