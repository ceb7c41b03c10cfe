#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// One cubic Bezier segment in double precision. The arc-length caches are filled by
// const queries on first use and never cleared, so a segment whose points change after
// a length query keeps its old caches.
class Bezier {
public:
    static Bezier Make(const num2<double>& p0, const num2<double>& p1, const num2<double>& p2,
                       const num2<double>& p3);
    static Bezier MakeFromLine(const num2<double>& a, const num2<double>& b);
    static Bezier MakeFromQuad(const num2<double>& s, const num2<double>& c, const num2<double>& e);

    // Appends the end points of a flattening; the caller appends the start point.
    void addToPolygon(std::vector<num2<double>>* points, double tolerance) const;

    double length() const;
    uint32_t getSliceCount() const;
    double tAtLength(double len) const;
    double tAtPercentLT(double x) const;
    num2<double> pointAtPercent(double x, std::optional<double> totalLength) const;

    num2<double> getPointAtT(double t) const;
    std::pair<num2<double>, double> closestPointOnBezier(const num2<double>& q) const;
    num2<double> getTangent(double t) const;
    num2<double> getNormal(double t) const;

    Bezier legacyLToR(bool clamp) const;
    Bezier constrainedLToR() const;
    double paramAtX(double u) const;
    num2<double> pointAtX(double u) const;

    Bezier slice(double a, double b) const;
    Bezier unSplit(const Bezier& right) const;

    std::vector<double> minMaxRootsX() const;
    std::vector<double> minMaxRootsY() const;
    orrery::Rect boundingBox() const;

    mutable std::vector<std::pair<double, double>> lengthTable;
    mutable bool lengthTableBuilt = false;
    mutable bool lengthCached = false;
    mutable double cachedLength = 0.0;
    num2<double> p0{0.0, 0.0};
    num2<double> p1{0.0, 0.0};
    num2<double> p2{0.0, 0.0};
    num2<double> p3{0.0, 0.0};

private:
    void split(Bezier* left, Bezier* right) const;
    void buildLengthTable() const;
    bool needsSubdivision() const;
    std::pair<Bezier, Bezier> splitAt(double t) const;
};

namespace orrery {

// Real roots of a*t^2 + b*t + c; for a > 0 the larger root comes first.
std::vector<double> realQuadraticRoots(double a, double b, double c);

// True when |v| < 2^-24.
bool isNearlyZero(double v);

} // namespace orrery
