#include "raster/HairlineRasterizer.h"

#include "include/core/SkPath.h"
#include "raster/SpanEmitter.h"

#include <algorithm>
#include <cmath>

namespace skc {

namespace {

constexpr double kRoundCapReach = 0.4;
// Lines are cut to the clip grown by this margin, so their end pixels near the clip stay exact.
constexpr double kClipMargin = 2;

// Cuts the segment to the rect; false when nothing is left. Cut ends land exactly on the rect's sides,
// however far away the other end is.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
    const auto cut = [](double& a0, double& b0, double& a1, double& b1, double side, bool keepAbove) {
        const bool in0 = keepAbove ? a0 >= side : a0 <= side;
        const bool in1 = keepAbove ? a1 >= side : a1 <= side;
        if (!in0 && !in1) {
            return false;
        }
        if (in0 != in1) {
            const double b = b0 + (b1 - b0) * ((side - a0) / (a1 - a0));
            if (in0) {
                a1 = side;
                b1 = b;
            } else {
                a0 = side;
                b0 = b;
            }
        }
        return true;
    };
    return cut(x0, y0, x1, y1, left, true) && cut(x0, y0, x1, y1, right, false) &&
           cut(y0, x0, y1, x1, top, true) && cut(y0, x0, y1, x1, bottom, false);
}

// Moves p by `distance` away from `from`, along the line through both.
DevicePoint extend(DevicePoint p, DevicePoint from, double distance) {
    const double dx = p.x - from.x, dy = p.y - from.y;
    const double length = std::hypot(dx, dy);
    return {p.x + dx / length * distance, p.y + dy / length * distance};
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
    fFlattener.reset(cull, CurveFlattener::Steps::kHairline, 0);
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
            fFlattener.addQuad(pts, fContour);
            break;
        case SkPath::kConic_Verb:
            fFlattener.addConic(pts, iter.conicWeight(), fContour);
            break;
        case SkPath::kCubic_Verb:
            fFlattener.addCubic(pts, fContour);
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
        // Caps reach past the ends, along the first and last segments that have a direction: half a pixel
        // for square caps, a little less for round ones (as skia draws them); a contour without length
        // becomes a one-pixel dash across its point.
        const double reach = cap == SkPaint::kSquare_Cap ? 0.5 : kRoundCapReach;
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
            fContour.front() = extend(fContour.front(), *first, reach);
            fContour.back() = extend(fContour.back(), *last, reach);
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
    // Pixels whose centres along the major axis lie in [x0, x1), each taking the pixel across that holds
    // the line at that centre.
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
    SpanEmitter& emitter = fEmitter;
    emitter.begin(sink, fClip.width());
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
