#include "core/geometry/Bezier.h"

#include <algorithm>
#include <cmath>

namespace {

// How far outside [0, 1] a rounded cubic root may fall and still count as the parameter.
constexpr double kRootSlack = 1e-6;

num2<double> pt(double x, double y) {
    return num2<double>{x, y};
}

// lerp(u, v) = v*t + u*(1 - t), component-wise.
num2<double> lerp(const num2<double>& u, const num2<double>& v, double t) {
    return pt(v.x * t + u.x * (1.0 - t), v.y * t + u.y * (1.0 - t));
}

num2<double> mid(const num2<double>& u, const num2<double>& v) {
    return pt(0.5 * (u.x + v.x), 0.5 * (u.y + v.y));
}

double distance(const num2<double>& a, const num2<double>& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Closed-form real roots of t^3 + a*t^2 + b*t + c.
std::vector<double> solveMonicCubic(double a, double b, double c) {
    const double q = (a * a - 3.0 * b) / 9.0;
    const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double q3 = q * q * q;
    const double aThird = a / 3.0;
    if (q3 > r * r) {
        const double theta = std::acos(std::clamp(r / std::sqrt(q3), -1.0, 1.0));
        const double m = -2.0 * std::sqrt(q);
        constexpr double twoPi = 6.283185307179586;
        return {m * std::cos(theta / 3.0) - aThird, m * std::cos((theta + twoPi) / 3.0) - aThird,
                m * std::cos((theta - twoPi) / 3.0) - aThird};
    }
    const double s = (r < 0.0 ? 1.0 : -1.0) * std::cbrt(std::abs(r) + std::sqrt(r * r - q3));
    const double t = s != 0.0 ? q / s : 0.0;
    std::vector<double> roots{s + t - aThird};
    const double imaginary = (s - t) * 0.8660254037844386;
    if (std::abs(imaginary) < 1e-14) {
        roots.push_back(-(s + t) / 2.0 - aThird);
    }
    return roots;
}

std::vector<double> derivativeRoots(double v0, double v1, double v2, double v3) {
    std::vector<double> roots = orrery::realQuadraticRoots(3.0 * (-v0 + 3.0 * v1 - 3.0 * v2 + v3),
                                                           6.0 * (v0 - 2.0 * v1 + v2), 3.0 * (v1 - v0));
    std::erase_if(roots, [](double t) { return !(t >= 0.0 && t <= 1.0); });
    return roots;
}

} // namespace

namespace orrery {

bool isNearlyZero(double v) {
    return std::abs(v) < 5.9604644775390625e-08;
}

std::vector<double> realQuadraticRoots(double a, double b, double c) {
    if (isNearlyZero(a)) {
        if (isNearlyZero(b)) {
            return {};
        }
        return {-c / b};
    }
    const double d = -4.0 * a * c + b * b;
    if (isNearlyZero(d)) {
        return {-b / (2.0 * a)};
    }
    if (d > 0.0) {
        const double root = std::sqrt(d);
        return {(root - b) / (2.0 * a), (-b - root) / (2.0 * a)};
    }
    return {};
}

} // namespace orrery

Bezier Bezier::Make(const num2<double>& p0, const num2<double>& p1, const num2<double>& p2,
                    const num2<double>& p3) {
    Bezier out;
    out.p0 = p0;
    out.p1 = p1;
    out.p2 = p2;
    out.p3 = p3;
    return out;
}

Bezier Bezier::MakeFromLine(const num2<double>& a, const num2<double>& b) {
    return Make(a,
                pt(0.6666666666666667 * a.x + 0.3333333333333333 * b.x,
                   0.6666666666666667 * a.y + 0.3333333333333333 * b.y),
                pt(0.33333333333333337 * a.x + 0.6666666666666666 * b.x,
                   0.33333333333333337 * a.y + 0.6666666666666666 * b.y),
                b);
}

Bezier Bezier::MakeFromQuad(const num2<double>& s, const num2<double>& c, const num2<double>& e) {
    return Make(s,
                pt(0.6666666666666666 * c.x + 0.33333333333333337 * s.x,
                   0.6666666666666666 * c.y + 0.33333333333333337 * s.y),
                pt(0.6666666666666666 * c.x + 0.33333333333333337 * e.x,
                   0.6666666666666666 * c.y + 0.33333333333333337 * e.y),
                e);
}

num2<double> Bezier::getPointAtT(double t) const {
    const num2<double> q0 = lerp(p0, p1, t);
    const num2<double> q1 = lerp(p1, p2, t);
    const num2<double> q2 = lerp(p2, p3, t);
    return lerp(lerp(q0, q1, t), lerp(q1, q2, t), t);
}

void Bezier::split(Bezier* left, Bezier* right) const {
    const num2<double> q0 = mid(p0, p1);
    const num2<double> q1 = mid(p1, p2);
    const num2<double> q2 = mid(p2, p3);
    const num2<double> r0 = mid(q0, q1);
    const num2<double> r1 = mid(q1, q2);
    const num2<double> s = mid(r0, r1);
    left->p0 = p0;
    left->p1 = q0;
    left->p2 = r0;
    left->p3 = s;
    right->p0 = s;
    right->p1 = r1;
    right->p2 = q2;
    right->p3 = p3;
}

std::pair<Bezier, Bezier> Bezier::splitAt(double t) const {
    const num2<double> q0 = lerp(p0, p1, t);
    const num2<double> q1 = lerp(p1, p2, t);
    const num2<double> q2 = lerp(p2, p3, t);
    const num2<double> r0 = lerp(q0, q1, t);
    const num2<double> r1 = lerp(q1, q2, t);
    const num2<double> s = lerp(r0, r1, t);
    return {Make(p0, q0, r0, s), Make(s, r1, q2, p3)};
}

bool Bezier::needsSubdivision() const {
    const double d1x = 0.5 * p1.x - 0.5 * (0.5 * p0.x + 0.5 * p2.x);
    const double d1y = 0.5 * p1.y - 0.5 * (0.5 * p0.y + 0.5 * p2.y);
    const double d2x = 0.5 * p2.x - 0.5 * (0.5 * p1.x + 0.5 * p3.x);
    const double d2y = 0.5 * p2.y - 0.5 * (0.5 * p1.y + 0.5 * p3.y);
    const double largest = std::max({std::abs(d1x), std::abs(d1y), std::abs(d2x), std::abs(d2y)});
    return largest > static_cast<double>(0.1f);
}

void Bezier::addToPolygon(std::vector<num2<double>>* points, double) const {
    if (needsSubdivision()) {
        Bezier left;
        Bezier right;
        split(&left, &right);
        left.addToPolygon(points, 0.0);
        right.addToPolygon(points, 0.0);
        return;
    }
    points->push_back(p3);
}

double Bezier::length() const {
    if (lengthCached) {
        return cachedLength;
    }
    if (needsSubdivision()) {
        Bezier left;
        Bezier right;
        split(&left, &right);
        cachedLength = left.length() + right.length();
    } else {
        cachedLength = distance(p0, p3);
    }
    lengthCached = true;
    return cachedLength;
}

uint32_t Bezier::getSliceCount() const {
    const double polygon = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    const double clamped = polygon > 5000.0 ? 5000.0 : (polygon < 500.0 ? 500.0 : polygon);
    return static_cast<uint32_t>(std::round(clamped));
}

void Bezier::buildLengthTable() const {
    const uint32_t n = getSliceCount();
    lengthTable.clear();
    lengthTable.reserve(n + 1);
    const double step = 1.0 / n;
    lengthTable.emplace_back(0.0, 0.0);
    num2<double> prev = getPointAtT(0.0);
    double sum = 0.0;
    for (uint32_t i = 1; i <= n; ++i) {
        const double t = i * step;
        const num2<double> p = getPointAtT(t);
        sum += distance(prev, p);
        lengthTable.emplace_back(t, sum);
        prev = p;
    }
    lengthTableBuilt = true;
}

double Bezier::tAtLength(double len) const {
    if (!lengthTableBuilt) {
        buildLengthTable();
    }
    if (len <= 0.0) {
        return 0.0;
    }
    if (len >= lengthTable.back().second) {
        return 1.0;
    }
    const auto it =
        std::lower_bound(lengthTable.begin(), lengthTable.end(), len,
                         [](const std::pair<double, double>& e, double l) { return e.second < l; });
    // Only a length that is not a number gets here without an entry before it.
    if (it == lengthTable.begin() || it == lengthTable.end()) {
        return 0.0;
    }
    const auto& [tb, lb] = *it;
    const auto& [ta, la] = *(it - 1);
    return (len - la) * (tb - ta) / (lb - la) + ta;
}

double Bezier::tAtPercentLT(double x) const {
    if (x <= 0.0) {
        return 0.0;
    }
    if (x >= 1.0) {
        return 1.0;
    }
    if (!lengthTableBuilt) {
        buildLengthTable();
    }
    return tAtLength(x * lengthTable.back().second);
}

num2<double> Bezier::pointAtPercent(double x, std::optional<double> totalLength) const {
    if (x <= 0.0) {
        return p0;
    }
    if (x >= 1.0) {
        return p3;
    }
    const double total = totalLength ? *totalLength : length();
    return getPointAtT(tAtLength(x * total));
}

std::pair<num2<double>, double> Bezier::closestPointOnBezier(const num2<double>& q) const {
    struct Axis {
        double value, first, second;
    };
    const auto evalAxis = [](double a0, double a1, double a2, double a3, double t) {
        const double q0 = a1 * t + a0 * (1.0 - t);
        const double q1 = a2 * t + a1 * (1.0 - t);
        const double q2 = a3 * t + a2 * (1.0 - t);
        const double r0 = q1 * t + q0 * (1.0 - t);
        const double r1 = q2 * t + q1 * (1.0 - t);
        return Axis{r1 * t + r0 * (1.0 - t), 3.0 * (r1 - r0), 6.0 * (q0 - 2.0 * q1 + q2)};
    };
    double t = 0.5;
    for (int i = 0; i < 64; ++i) {
        const Axis x = evalAxis(p0.x, p1.x, p2.x, p3.x, t);
        const Axis y = evalAxis(p0.y, p1.y, p2.y, p3.y, t);
        const double dx = x.value - q.x;
        const double dy = y.value - q.y;
        const double f = dx * x.first + dy * y.first;
        const double df = x.first * x.first + y.first * y.first + dx * x.second + dy * y.second;
        const double step = -f / df;
        t = std::min(std::max(t + step, 0.0), 1.0);
        if (std::abs(step) < 1e-6) {
            break;
        }
    }
    return {getPointAtT(t), t};
}

num2<double> Bezier::getTangent(double t) const {
    const double mt = 1.0 - t;
    const double c0 = -3.0 * mt * mt;
    const double c1 = 3.0 * mt * mt - 6.0 * t * mt;
    const double c2 = 6.0 * t * mt - 3.0 * t * t;
    const double c3 = 3.0 * t * t;
    const double dx = c0 * p0.x + c1 * p1.x + c2 * p2.x + c3 * p3.x;
    const double dy = c0 * p0.y + c1 * p1.y + c2 * p2.y + c3 * p3.y;
    const double squared = dx * dx + dy * dy;
    if (squared < 1e-16) {
        return pt(dx, dy);
    }
    const double len = std::sqrt(squared);
    return pt(dx / len, dy / len);
}

num2<double> Bezier::getNormal(double t) const {
    const num2<double> tangent = getTangent(t);
    return pt(tangent.y, -tangent.x);
}

Bezier Bezier::legacyLToR(bool clamp) const {
    if (!clamp) {
        return *this;
    }
    const auto clampX = [this](double x) { return x > p3.x ? p3.x : (x < p0.x ? p0.x : x); };
    return Make(p0, pt(clampX(p1.x), p1.y), pt(clampX(p2.x), p2.y), p3);
}

Bezier Bezier::constrainedLToR() const {
    const double x0 = p0.x;
    const double x3 = p3.x;
    double w = x3 - x0;
    if (w < 0.001) {
        w = 1.0;
    }
    const double a = std::max(p1.x, x0);
    const double b = std::min(p2.x, x3);
    double l = (a - x0) / w;
    double o = (b - x0) / w;
    const bool overshoots = l > 1.0 || o < 0.0;
    if (!(overshoots && l * (9.0 * l) + o * (9.0 * o) - (9.0 * l) * o - 9.0 * l > 0.0)) {
        return Make(p0, pt(a, p1.y), pt(b, p2.y), p3);
    }
    std::vector<double> roots;
    if (o >= 0.0) {
        roots = orrery::realQuadraticRoots(9.0, -9.0 - 9.0 * o, o * (9.0 * o));
        if (!roots.empty()) {
            l = roots.front();
        }
    } else if (l <= 1.0) {
        roots = orrery::realQuadraticRoots(9.0, -9.0 * l, l * (9.0 * l) - 9.0 * l);
        if (!roots.empty()) {
            o = roots.back();
        }
    }
    if (roots.empty()) {
        l = 1.0;
        o = 0.0;
    }
    const double nx1 = l * w + x0;
    const double nx2 = x0 + o * w;
    const double s1 = p1.x != x0 ? (nx1 - x0) / (p1.x - x0) : 1.0;
    const double ny1 = s1 * p1.y + (1.0 - s1) * p0.y;
    const double s2 = p2.x != x3 ? (nx2 - x3) / (p2.x - x3) : 1.0;
    const double ny2 = s2 * p2.y + (1.0 - s2) * p3.y;
    return Make(p0, pt(nx1, ny1), pt(nx2, ny2), p3);
}

double Bezier::paramAtX(double u) const {
    const double w = p3.x - p0.x;
    double k1 = p1.x - p0.x;
    double k2 = p2.x - p0.x;
    if (w > 0.001) {
        k1 /= w;
        k2 /= w;
    }
    // The solve runs in single precision so that keyframe timing matches to the bit.
    const float fk1 = static_cast<float>(k1);
    const float fk2 = static_cast<float>(k2);
    const float fu = static_cast<float>(u);
    const float a = 3.0f * fk1 - 3.0f * fk2 + 1.0f;
    const float b = 3.0f * fk2 - 6.0f * fk1;
    const float c = 3.0f * fk1;
    float result = 1.0f;
    if (a != 0.0f) {
        const float r = 1.0f / a;
        const float ca = b * r;
        const float cb = c * r;
        const float cc = -fu * r;
        const std::vector<double> roots = solveMonicCubic(ca, cb, cc);
        const auto within = [&roots](double lo, double hi) {
            return std::find_if(roots.begin(), roots.end(), [&](double t) { return t >= lo && t <= hi; });
        };
        auto root = within(0.0, 1.0);
        if (root == roots.end()) {
            // The single-precision coefficients can push the root at u = 0 or u = 1 just outside
            // [0, 1]; taking 1 there would make a segment's start answer its end.
            root = within(-kRootSlack, 1.0 + kRootSlack);
        }
        if (root != roots.end()) {
            result = static_cast<float>(std::clamp(*root, 0.0, 1.0));
        }
    } else if (b != 0.0f) {
        const float disc = c * c + 4.0f * b * fu;
        const float r1 = (std::sqrt(disc) - c) / (2.0f * b);
        if (r1 >= 0.0f && r1 <= 1.0f) {
            result = r1;
        } else {
            const float r2 = (-c - std::sqrt(disc)) / (2.0f * b);
            result = r2 >= 0.0f ? std::min(r2, 1.0f) : 1.0f;
        }
    } else if (c != 0.0f) {
        result = fu / c;
    }
    return std::clamp(static_cast<double>(result), 0.0, 1.0);
}

num2<double> Bezier::pointAtX(double u) const {
    return getPointAtT(paramAtX(u));
}

Bezier Bezier::slice(double a, double b) const {
    const auto clampUnit = [](double v) { return v > 1.0 ? 1.0 : (v < 0.0 ? 0.0 : v); };
    a = clampUnit(a);
    b = clampUnit(b);
    a = std::min(a, b);
    constexpr double limit = 0.000244140625;
    if (std::abs(static_cast<double>(static_cast<float>(a))) <= limit) {
        return splitAt(b).first;
    }
    if (std::abs(static_cast<double>(static_cast<float>(b)) - 1.0) <= limit) {
        return splitAt(a).second;
    }
    const double c = a != 1.0 ? (b - a) / (1.0 - a) : 1.0;
    return splitAt(a).second.splitAt(c).first;
}

Bezier Bezier::unSplit(const Bezier& right) const {
    const double c = distance(p2, p3);
    const double f = distance(right.p0, right.p1);
    double t = 0.5;
    if (c > 0.0 && f > 0.0) {
        t = c / (c + f);
        if (t > 0.9) {
            const double g = (t - 0.9) / 0.09999999999999998;
            t = 0.95 * g + 0.9 * (1.0 - g);
        } else if (t < 0.1) {
            const double g = t / 0.1;
            t = 0.1 * g + 0.05 * (1.0 - g);
        }
    }
    return Make(p0, pt(p0.x + (p1.x - p0.x) / t, p0.y + (p1.y - p0.y) / t),
                pt(right.p3.x + (right.p2.x - right.p3.x) / (1.0 - t),
                   right.p3.y + (right.p2.y - right.p3.y) / (1.0 - t)),
                right.p3);
}

std::vector<double> Bezier::minMaxRootsX() const {
    return derivativeRoots(p0.x, p1.x, p2.x, p3.x);
}

std::vector<double> Bezier::minMaxRootsY() const {
    return derivativeRoots(p0.y, p1.y, p2.y, p3.y);
}

orrery::Rect Bezier::boundingBox() const {
    double minX = std::min(p0.x, p3.x);
    double maxX = std::max(p0.x, p3.x);
    double minY = std::min(p0.y, p3.y);
    double maxY = std::max(p0.y, p3.y);
    const auto include = [&](double t) {
        const num2<double> p = getPointAtT(t);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const double t : minMaxRootsX()) {
        include(t);
    }
    for (const double t : minMaxRootsY()) {
        include(t);
    }
    return orrery::Rect(pt(minX, minY), pt(maxX - minX, maxY - minY));
}
