#pragma once

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"

#include <variant>
#include <vector>

namespace orrery {

// One segment of a source path named by point indices, so that bevelling reads the
// source instead of copying its segments.
class BaseVerbRef {
public:
    BaseVerbRef(int from, int to) : from(from), to(to) {}

    virtual double length(const orrery::Path& source) const = 0;
    // The target is already at the point of t0.
    virtual void appendPortion(const orrery::Path& source, orrery::Path& target, double t0,
                               double t1) const = 0;
    virtual num2<double> pointAt(const orrery::Path& source, double t) const = 0;
    // Turns the first handle of a corner curve starting where the part [t0, t1] ends.
    virtual void alignCornerStart(const orrery::Path& source, Bezier& corner, double t0, double t1) const;
    // Turns the second handle of a corner curve ending where the part [t0, t1] starts.
    virtual void alignCornerEnd(const orrery::Path& source, Bezier& corner, double t0, double t1) const;
    virtual ~BaseVerbRef() = default;

    int from;
    int to;
};

class LineVerbRef : public BaseVerbRef {
public:
    using BaseVerbRef::BaseVerbRef;

    double length(const orrery::Path& source) const override;
    void appendPortion(const orrery::Path& source, orrery::Path& target, double t0, double t1) const override;
    num2<double> pointAt(const orrery::Path& source, double t) const override;
    ~LineVerbRef() override = default;
};

// Curved segments answer through their cubic form; parameters double as arc-length fractions.
class BezierVerbRef : public BaseVerbRef {
public:
    using BaseVerbRef::BaseVerbRef;

    double length(const orrery::Path& source) const override;
    void appendPortion(const orrery::Path& source, orrery::Path& target, double t0, double t1) const override;
    num2<double> pointAt(const orrery::Path& source, double t) const override;
    void alignCornerStart(const orrery::Path& source, Bezier& corner, double t0, double t1) const override;
    void alignCornerEnd(const orrery::Path& source, Bezier& corner, double t0, double t1) const override;
    ~BezierVerbRef() override = default;
    virtual Bezier toBezier(const orrery::Path& source) const = 0;
};

class QuadVerbRef : public BezierVerbRef {
public:
    QuadVerbRef(int from, int to, int control) : BezierVerbRef(from, to), control(control) {}
    ~QuadVerbRef() override = default;
    Bezier toBezier(const orrery::Path& source) const override;

    int control;
};

class CubicVerbRef : public BezierVerbRef {
public:
    CubicVerbRef(int from, int to, int control1, int control2)
        : BezierVerbRef(from, to), control1(control1), control2(control2) {}
    ~CubicVerbRef() override = default;
    Bezier toBezier(const orrery::Path& source) const override;

    int control1;
    int control2;
};

} // namespace orrery

// The segments of one contour in order.
struct VerbRefList {
    using Ref = std::variant<orrery::LineVerbRef, orrery::QuadVerbRef, orrery::CubicVerbRef>;

    static const orrery::BaseVerbRef& base(const Ref& ref) {
        return std::visit([](const auto& r) -> const orrery::BaseVerbRef& { return r; }, ref);
    }

    std::vector<Ref> refs;
    bool closed = false;
};
