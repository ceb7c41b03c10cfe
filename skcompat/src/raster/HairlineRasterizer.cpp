#include "raster/HairlineRasterizer.h"

#include "include/core/SkPath.h"
#include "raster/SpanEmitter.h"

#include <algorithm>
#include <cmath>

namespace skc {

namespace {

// The largest distance between a curve and the lines drawn for it.
constexpr double kHairlineTolerance = 0.1;
// Lines are cut to the clip grown by this margin, so their end pixels near the clip stay exact.
constexpr double kClipMargin = 2;

// Cuts the segment to the rect (Liang-Barsky); false when nothing is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    const double ax = x0 + dx * t0, ay = y0 + dy * t0;
    x1 = t1 < 1 ? x0 + dx * t1 : x1;
    y1 = t1 < 1 ? y0 + dy * t1 : y1;
    x0 = ax;
    y0 = ay;
    return true;
}

// Moves p half a pixel away from `from`, along the line through both.
DevicePoint extendHalfPixel(DevicePoint p, DevicePoint from) {
    const double dx = p.x - from.x, dy = p.y - from.y;
    const double length = std::hypot(dx, dy);
    return {p.x + dx / length * 0.5, p.y + dy / length * 0.5};
}

} // namespace

void HairlineRasterizer::reset(const SkIRect& clip, bool antiAlias) {
    fClip = clip;
    fAntiAlias = antiAlias;
    fDots.clear();
    fContour.clear();
}

void HairlineRasterizer::addPath(const SkPath& path, SkPaint::Cap cap) {
    const SkRect cull =
        SkRect::MakeLTRB(float(fClip.fLeft - kClipMargin), float(fClip.fTop - kClipMargin),
                         float(fClip.fRight + kClipMargin), float(fClip.fBottom + kClipMargin));
    CurveFlattener flattener(cull, CurveFlattener::Steps::kTolerance, kHairlineTolerance);
    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    bool closed = false;
    for (;;) {
        const SkPath::Verb verb = iter.next(pts);
        switch (verb) {
        case SkPath::kMove_Verb:
            this->addContour(closed, cap);
            closed = false;
            fContour.push_back({pts[0].fX, pts[0].fY});
            break;
        case SkPath::kLine_Verb:
            fContour.push_back({pts[1].fX, pts[1].fY});
            break;
        case SkPath::kQuad_Verb:
            flattener.addQuad(pts, fContour);
            break;
        case SkPath::kConic_Verb:
            flattener.addConic(pts, iter.conicWeight(), fContour);
            break;
        case SkPath::kCubic_Verb:
            flattener.addCubic(pts, fContour);
            break;
        case SkPath::kClose_Verb:
            closed = true;
            break;
        case SkPath::kDone_Verb:
            this->addContour(closed, cap);
            return;
        }
    }
}

void HairlineRasterizer::addContour(bool closed, SkPaint::Cap cap) {
    if (fContour.size() < 2) {
        fContour.clear();
        return;
    }
    if (!closed && cap != SkPaint::kButt_Cap) {
        // Caps reach half a pixel past the ends, along the first and last segments that have a direction;
        // a contour without length becomes a one-pixel dash across its point.
        const auto first = std::find_if(fContour.begin() + 1, fContour.end(), [&](const DevicePoint& p) {
            return p.x != fContour.front().x || p.y != fContour.front().y;
        });
        if (first == fContour.end()) {
            const DevicePoint p = fContour.front();
            fContour = {{p.x - 0.5, p.y}, {p.x + 0.5, p.y}};
        } else {
            const auto last = std::find_if(fContour.rbegin() + 1, fContour.rend(), [&](const DevicePoint& p) {
                return p.x != fContour.back().x || p.y != fContour.back().y;
            });
            fContour.front() = extendHalfPixel(fContour.front(), *first);
            fContour.back() = extendHalfPixel(fContour.back(), *last);
        }
    }
    for (size_t i = 1; i < fContour.size(); ++i) {
        this->addLine(fContour[i - 1], fContour[i]);
    }
    fContour.clear();
}

void HairlineRasterizer::addLine(DevicePoint a, DevicePoint b) {
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if ((x0 == x1 && y0 == y1) ||
        !clipSegment(x0, y0, x1, y1, fClip.fLeft - kClipMargin, fClip.fTop - kClipMargin,
                     fClip.fRight + kClipMargin, fClip.fBottom + kClipMargin)) {
        return;
    }
    // Step along the major axis; swapAxes walks a steep line as if it were shallow.
    const bool swapAxes = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (swapAxes) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (fAntiAlias) {
        this->addAntiAliasedLine(x0, y0, x1, y1, swapAxes);
    } else {
        this->addAliasedLine(x0, y0, x1, y1, swapAxes);
    }
}

void HairlineRasterizer::addAntiAliasedLine(double x0, double y0, double x1, double y1, bool swapAxes) {
    const double slope = (y1 - y0) / (x1 - x0);
    const int64_t first = static_cast<int64_t>(std::floor(x0));
    const int64_t end = static_cast<int64_t>(std::ceil(x1));
    for (int64_t i = first; i < end; ++i) {
        const double span = std::min(x1, double(i + 1)) - std::max(x0, double(i));
        const double across = y0 + slope * (double(i) + 0.5 - x0) - 0.5;
        const double row = std::floor(across);
        // skia's split: the far pixel takes the distance in 256ths, the near one the rest of 255.
        const int32_t far = std::min(static_cast<int32_t>((across - row) * 256), 255);
        this->plot(i, static_cast<int64_t>(row), (255 - far) * span, swapAxes);
        this->plot(i, static_cast<int64_t>(row) + 1, far * span, swapAxes);
    }
}

void HairlineRasterizer::addAliasedLine(double x0, double y0, double x1, double y1, bool swapAxes) {
    const double slope = (y1 - y0) / (x1 - x0);
    const int64_t first = static_cast<int64_t>(std::floor(x0 + 0.5));
    const int64_t end = static_cast<int64_t>(std::floor(x1 + 0.5));
    for (int64_t i = first; i < end; ++i) {
        const double across = y0 + slope * (double(i) + 0.5 - x0);
        this->plot(i, static_cast<int64_t>(std::floor(across)), 255, swapAxes);
    }
}

void HairlineRasterizer::plot(int64_t major, int64_t minor, double alpha, bool swapAxes) {
    const int64_t x = swapAxes ? minor : major;
    const int64_t y = swapAxes ? major : minor;
    const auto value = static_cast<int32_t>(alpha);
    if (value <= 0 || x < fClip.fLeft || x >= fClip.fRight || y < fClip.fTop || y >= fClip.fBottom) {
        return;
    }
    fDots.push_back({static_cast<int32_t>(y), static_cast<int32_t>(x), value});
}

void HairlineRasterizer::emit(SpanSink& sink) {
    std::sort(fDots.begin(), fDots.end(),
              [](const Dot& a, const Dot& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    SpanEmitter emitter(sink);
    for (size_t i = 0; i < fDots.size();) {
        const int32_t y = fDots[i].y;
        emitter.startRow(y);
        while (i < fDots.size() && fDots[i].y == y) {
            const int32_t x = fDots[i].x;
            // Overlapping lines cover as drawing one over the other would: 1 - (1 - a)(1 - b).
            int32_t alpha = 0;
            for (; i < fDots.size() && fDots[i].y == y && fDots[i].x == x; ++i) {
                const int32_t a = std::min(fDots[i].alpha, 255);
                alpha = alpha + a - (alpha * a + 127) / 255;
            }
            emitter.add(x, 1, static_cast<uint8_t>(alpha));
        }
        emitter.flush();
    }
}

} // namespace skc
