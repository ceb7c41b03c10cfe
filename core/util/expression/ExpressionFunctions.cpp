#include "core/util/expression/ExpressionFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orrery::expression {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPiOver180 = 0.01745329251994329576923690768489;
constexpr double k180OverPi = 57.295779513082320876798154814105;

// Halves round away from zero.
double roundHalfAway(double v) {
    return v < 0.0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
}

// Rounds to n decimal places, n taken as a whole number from 0 to 16.
double roundn(double v, double n) {
    static constexpr std::array<double, 17> kPowers = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const double clamped = std::isnan(n) ? 0.0 : std::clamp(std::floor(n), 0.0, 16.0);
    const double p = kPowers[std::size_t(clamped)];
    return v < 0.0 ? std::ceil(v * p - 0.5) / p : std::floor(v * p + 0.5) / p;
}

// The n-th root, n taken as a whole number; even roots of negative numbers are NaN.
double root(double v, double n) {
    if (!(n >= 0.0))
        return kNaN;
    const double whole = std::floor(n);
    if (v < 0.0 && std::fmod(whole, 2.0) == 0.0)
        return kNaN;
    return std::pow(v, 1.0 / whole);
}

// clamp(lo, x, hi)
double clamp(const double* a, std::size_t) {
    return a[1] < a[0] ? a[0] : (a[1] > a[2] ? a[2] : a[1]);
}

// inrange(lo, x, hi)
double inrange(const double* a, std::size_t) {
    return a[0] <= a[1] && a[1] <= a[2] ? 1.0 : 0.0;
}

double min(const double* a, std::size_t n) {
    double result = a[0];
    for (std::size_t i = 1; i < n; ++i)
        result = std::min(result, a[i]);
    return result;
}

double max(const double* a, std::size_t n) {
    double result = a[0];
    for (std::size_t i = 1; i < n; ++i)
        result = std::max(result, a[i]);
    return result;
}

double sum(const double* a, std::size_t n) {
    double result = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        result += a[i];
    return result;
}

double avg(const double* a, std::size_t n) {
    return sum(a, n) / double(n);
}

double mand(const double* a, std::size_t n) {
    return std::all_of(a, a + n, [](double v) { return v != 0.0; }) ? 1.0 : 0.0;
}

double mor(const double* a, std::size_t n) {
    return std::any_of(a, a + n, [](double v) { return v != 0.0; }) ? 1.0 : 0.0;
}

constexpr Function kFunctions[] = {
    {"abs", 1, 1, [](const double* a, std::size_t) { return std::fabs(a[0]); }},
    {"acos", 1, 1, [](const double* a, std::size_t) { return std::acos(a[0]); }},
    {"asin", 1, 1, [](const double* a, std::size_t) { return std::asin(a[0]); }},
    {"atan", 1, 1, [](const double* a, std::size_t) { return std::atan(a[0]); }},
    {"atan2", 2, 2, [](const double* a, std::size_t) { return std::atan2(a[0], a[1]); }},
    {"avg", 1, 0, avg},
    {"ceil", 1, 1, [](const double* a, std::size_t) { return std::ceil(a[0]); }},
    {"clamp", 3, 3, clamp},
    {"cos", 1, 1, [](const double* a, std::size_t) { return std::cos(a[0]); }},
    {"cosh", 1, 1, [](const double* a, std::size_t) { return std::cosh(a[0]); }},
    {"cot", 1, 1, [](const double* a, std::size_t) { return 1.0 / std::tan(a[0]); }},
    {"csc", 1, 1, [](const double* a, std::size_t) { return 1.0 / std::sin(a[0]); }},
    {"d2g", 1, 1, [](const double* a, std::size_t) { return a[0] * (10.0 / 9.0); }},
    {"d2r", 1, 1, [](const double* a, std::size_t) { return a[0] * kPiOver180; }},
    {"exp", 1, 1, [](const double* a, std::size_t) { return std::exp(a[0]); }},
    {"floor", 1, 1, [](const double* a, std::size_t) { return std::floor(a[0]); }},
    {"g2d", 1, 1, [](const double* a, std::size_t) { return a[0] * (9.0 / 10.0); }},
    {"hyp", 2, 2, [](const double* a, std::size_t) { return std::sqrt(a[0] * a[0] + a[1] * a[1]); }},
    {"inrange", 3, 3, inrange},
    {"log", 1, 1, [](const double* a, std::size_t) { return std::log(a[0]); }},
    {"log10", 1, 1, [](const double* a, std::size_t) { return std::log10(a[0]); }},
    {"logn", 2, 2, [](const double* a, std::size_t) { return std::log(a[0]) / std::log(a[1]); }},
    {"mand", 1, 0, mand},
    {"max", 1, 0, max},
    {"min", 1, 0, min},
    {"mor", 1, 0, mor},
    {"pow", 2, 2, [](const double* a, std::size_t) { return std::pow(a[0], a[1]); }},
    {"r2d", 1, 1, [](const double* a, std::size_t) { return a[0] * k180OverPi; }},
    {"root", 2, 2, [](const double* a, std::size_t) { return root(a[0], a[1]); }},
    {"round", 1, 1, [](const double* a, std::size_t) { return roundHalfAway(a[0]); }},
    {"roundn", 2, 2, [](const double* a, std::size_t) { return roundn(a[0], a[1]); }},
    {"sec", 1, 1, [](const double* a, std::size_t) { return 1.0 / std::cos(a[0]); }},
    {"sin", 1, 1, [](const double* a, std::size_t) { return std::sin(a[0]); }},
    {"sinh", 1, 1, [](const double* a, std::size_t) { return std::sinh(a[0]); }},
    {"sqrt", 1, 1, [](const double* a, std::size_t) { return std::sqrt(a[0]); }},
    {"sum", 1, 0, sum},
    {"tan", 1, 1, [](const double* a, std::size_t) { return std::tan(a[0]); }},
    {"tanh", 1, 1, [](const double* a, std::size_t) { return std::tanh(a[0]); }},
};

constexpr std::string_view kKeywords[] = {
    "and", "break", "case", "continue", "default", "else", "false", "for",   "if",   "nand",
    "nor", "not",   "or",   "swap",     "switch",  "true", "var",   "while", "xnor", "xor",
};

} // namespace

const Function* findFunction(std::string_view lowerName) {
    for (const Function& function : kFunctions) {
        if (function.name == lowerName)
            return &function;
    }
    return nullptr;
}

bool isKeyword(std::string_view lowerName) {
    return std::find(std::begin(kKeywords), std::end(kKeywords), lowerName) != std::end(kKeywords);
}

bool isReservedName(std::string_view lowerName) {
    return isKeyword(lowerName) || findFunction(lowerName);
}

} // namespace orrery::expression
