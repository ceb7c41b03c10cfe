#include "core/util/Easing.h"

#include <array>
#include <cmath>

namespace orrery {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
// The angular speed of the elastic curves' oscillation, 13·π/2.
constexpr double kSpring = 20.420352248333657;

// The elastic curves with the envelope base^(scale·(x − 1)) and its mirrors.
double elasticIn(double x, double base, double scale) {
    return std::sin(kSpring * x) * std::pow(base, scale * (x - 1));
}

double elasticOut(double x, double base, double scale) {
    return std::sin(-kSpring * (x + 1)) * std::pow(base, -scale * x) + 1;
}

double elasticInOut(double x, double base, double scale) {
    if (x < 0.5)
        return 0.5 * std::sin(kSpring * (2 * x)) * std::pow(base, scale * (2 * x - 1));
    const double a = 2 * x - 1;
    return 0.5 * (std::sin(-kSpring * (a + 1)) * std::pow(base, -scale * a) + 2);
}

} // namespace

double easeInQuad(double x) {
    return x * x;
}

double easeOutQuad(double x) {
    return x * (2 - x);
}

double easeInOutQuad(double x) {
    if (x < 0.5)
        return 2 * x * x;
    return 4 * x - 2 * x * x - 1;
}

double easeInCubic(double x) {
    return x * x * x;
}

double easeOutCubic(double x) {
    const double f = x - 1;
    return f * f * f + 1;
}

double easeInOutCubic(double x) {
    if (x < 0.5)
        return 4 * x * x * x;
    const double f = 2 * x - 2;
    return 0.5 * f * f * f + 1;
}

double easeInQuart(double x) {
    return x * x * x * x;
}

double easeOutQuart(double x) {
    const double f = x - 1;
    return f * f * f * (1 - x) + 1;
}

double easeInOutQuart(double x) {
    if (x < 0.5)
        return 8 * x * x * x * x;
    const double f = x - 1;
    return -8 * f * f * f * f + 1;
}

double easeInQuint(double x) {
    return x * x * x * x * x;
}

double easeOutQuint(double x) {
    const double f = x - 1;
    return f * f * f * f * f + 1;
}

double easeInOutQuint(double x) {
    if (x < 0.5)
        return 16 * x * x * x * x * x;
    const double f = 2 * x - 2;
    return 0.5 * f * f * f * f * f + 1;
}

double easeInSine(double x) {
    return std::sin((x - 1) * kHalfPi) + 1;
}

double easeOutSine(double x) {
    return std::sin(x * kHalfPi);
}

double easeInOutSine(double x) {
    return 0.5 * (1 - std::cos(x * kPi));
}

double easeInCirc(double x) {
    return 1 - std::sqrt(1 - x * x);
}

double easeOutCirc(double x) {
    return std::sqrt((2 - x) * x);
}

double easeInOutCirc(double x) {
    if (x < 0.5)
        return 0.5 * (1 - std::sqrt(1 - 4 * (x * x)));
    return 0.5 * (std::sqrt(-((2 * x) - 3) * ((2 * x) - 1)) + 1);
}

double easeInExpo(double x) {
    return x == 0.0 ? x : std::pow(2, 10 * (x - 1));
}

double easeOutExpo(double x) {
    return x == 1.0 ? x : 1 - std::pow(2, -10 * x);
}

double easeInOutExpo(double x) {
    if (x == 0.0 || x == 1.0)
        return x;
    if (x < 0.5)
        return 0.5 * std::pow(2, (20 * x) - 10);
    return -0.5 * std::pow(2, (-20 * x) + 10) + 1;
}

double easeInElastic(double x) {
    return elasticIn(x, 2, 10);
}

double easeOutElastic(double x) {
    return elasticOut(x, 2, 10);
}

double easeInOutElastic(double x) {
    return elasticInOut(x, 2, 10);
}

double easeInElasticSoft(double x) {
    return elasticIn(x, 1.5, 30);
}

double easeOutElasticSoft(double x) {
    return elasticOut(x, 1.5, 30);
}

double easeInOutElasticSoft(double x) {
    return elasticInOut(x, 1.5, 30);
}

double easeInBack(double x) {
    return x * x * x - x * std::sin(x * kPi);
}

double easeOutBack(double x) {
    const double f = 1 - x;
    return f * std::sin(f * kPi) - f * f * f + 1;
}

double easeInOutBack(double x) {
    if (x < 0.5) {
        const double f = 2 * x;
        return 0.5 * (f * f * f - f * std::sin(f * kPi));
    }
    const double f = 1 - (2 * x - 1);
    return 0.5 * (f * std::sin(f * kPi) - f * f * f + 1) + 0.5;
}

double easeInBounce(double x) {
    return 1 - easeOutBounce(1 - x);
}

double easeOutBounce(double x) {
    if (x < 4 / 11.0)
        return 121 * x * x * 0.0625;
    if (x < 8 / 11.0)
        return 9.075 * x * x - 9.9 * x + 3.4;
    if (x < 9 / 10.0)
        return 12.066481994459833 * x * x - 19.63545706371191 * x + 8.898060941828255;
    return 10.8 * x * x - 20.52 * x + 10.72;
}

double easeInOutBounce(double x) {
    if (x < 0.5)
        return 0.5 * easeInBounce(x * 2);
    return 0.5 * easeOutBounce(x * 2 - 1) + 0.5;
}

EasingFunction easingFunction(EasingMode mode) {
    static constexpr std::array<EasingFunction, 33> kCurves = {
        easeInQuad,         easeOutQuad,          easeInOutQuad,   easeInCubic,      easeOutCubic,
        easeInOutCubic,     easeInQuart,          easeOutQuart,    easeInOutQuart,   easeInQuint,
        easeOutQuint,       easeInOutQuint,       easeInSine,      easeOutSine,      easeInOutSine,
        easeInCirc,         easeOutCirc,          easeInOutCirc,   easeInExpo,       easeOutExpo,
        easeInOutExpo,      easeInElastic,        easeOutElastic,  easeInOutElastic, easeInElasticSoft,
        easeOutElasticSoft, easeInOutElasticSoft, easeInBack,      easeOutBack,      easeInOutBack,
        easeInBounce,       easeOutBounce,        easeInOutBounce,
    };
    const auto index = static_cast<int32_t>(mode);
    if (index < 1 || index > int32_t(kCurves.size()))
        return nullptr;
    return kCurves[std::size_t(index - 1)];
}

} // namespace orrery
