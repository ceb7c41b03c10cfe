#include "src/raster/HairlineRasterizer.h"

#include "include/core/SkPath.h"
#include "src/path/PathVerbs.h"
#include "src/raster/HairlineCurves.h"

#include <algorithm>
#include <utility>

namespace skc {

namespace {

// How far square and round caps reach past an end: half a pixel, and for round caps the reach that
// covers the area of a half-pixel-radius half disc.
float capReach(SkPaint::Cap cap) {
    switch (cap) {
    case SkPaint::kSquare_Cap:
        return 0.5f;
    case SkPaint::kRound_Cap:
        return SK_ScalarPI / 8;
    default:
        return 0;
    }
}

bool endsContour(SkPath::Verb next) {
    return next == SkPath::kMove_Verb || next == SkPath::kDone_Verb || next == SkPath::kClose_Verb;
}

// Moves the segment's first and/or last point outwards along its tangent there; control points equal to
// the moved end move with it. A segment without direction lengthens along x.
void extendEnds(SkPoint* pts, int count, bool atStart, bool atEnd, float reach) {
    if (atStart) {
        SkPoint* first = pts;
        const SkPoint* control = first;
        int controls = count - 1;
        SkVector tangent;
        do {
            tangent = *first - *++control;
        } while (tangent.isZero() && --controls > 0);
        if (tangent.isZero()) {
            tangent.set(1, 0);
            controls = count - 1;
        } else {
            tangent.normalize();
        }
        do {
            *first = *first + tangent * reach;
            ++first;
        } while (++controls < count);
    }
    if (atEnd) {
        SkPoint* last = pts + count - 1;
        const SkPoint* control = last;
        int controls = count - 1;
        SkVector tangent;
        do {
            tangent = *last - *--control;
        } while (tangent.isZero() && --controls > 0);
        if (tangent.isZero()) {
            tangent.set(-1, 0);
            controls = count - 1;
        } else {
            tangent.normalize();
        }
        do {
            *last = *last + tangent * reach;
            --last;
        } while (++controls < count);
    }
}

// Stable counting sort of `in` into `out` by key(dot, index), keys below keyCount. Leaves in counts, at
// each key, where that key's dots end in out.
template <typename Key>
void countingSort(const std::vector<HairlineDot>& in, std::vector<HairlineDot>& out,
                  std::vector<uint32_t>& counts, uint32_t keyCount, Key key) {
    counts.assign(keyCount, 0);
    for (size_t i = 0; i < in.size(); ++i) {
        ++counts[key(in[i], i)];
    }
    uint32_t start = 0;
    for (uint32_t& count : counts) {
        start += std::exchange(count, start);
    }
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        out[counts[key(in[i], i)]++] = in[i];
    }
}

} // namespace

void HairlineRasterizer::reset(const SkIRect& clip, bool antiAlias) {
    fClip = clip;
    fAntiAlias = antiAlias;
    fDots.clear();
    fSorted = true;
}

void HairlineRasterizer::addPath(const SkPath& path, SkPaint::Cap cap) {
    const float reach = capReach(cap);
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    SkPoint first = {0, 0};
    SkPoint last = {0, 0};
    SkPath::Verb previous = SkPath::kDone_Verb;
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb; previous = verb) {
        const int count = PointsInIter(verb);
        if (verb == SkPath::kMove_Verb) {
            first = last = pts[0];
            continue;
        }
        if (verb == SkPath::kClose_Verb) {
            // A contour of a lone point closes into a dash as long as its caps.
            pts[0] = last;
            pts[1] = first;
            if (reach > 0 && previous == SkPath::kMove_Verb) {
                extendEnds(pts, 2, true, true, reach);
            }
            this->addSegments(pts, 2);
            continue;
        }
        if (reach > 0) {
            extendEnds(pts, count, previous == SkPath::kMove_Verb, endsContour(iter.peek()), reach);
        }
        switch (verb) {
        case SkPath::kLine_Verb:
            this->addSegments(pts, 2);
            break;
        case SkPath::kQuad_Verb:
            this->addQuad(pts);
            break;
        case SkPath::kConic_Verb: {
            const SkPoint* quads = fConicQuads.computeQuads(pts, iter.conicWeight(), 0.25f);
            for (int i = 0; i < fConicQuads.countQuads(); ++i) {
                this->addQuad(quads + 2 * i);
            }
            break;
        }
        default:
            fPolyline.assign(1, pts[0]);
            stepHairlineCubic(pts, fPolyline);
            this->addSegments(fPolyline.data(), fPolyline.size());
            break;
        }
        // A closing line runs between the lengthened ends.
        last = pts[count - 1];
        if (previous == SkPath::kMove_Verb) {
            first = pts[0];
        }
    }
}

void HairlineRasterizer::addQuad(const SkPoint pts[3]) {
    fPolyline.assign(1, pts[0]);
    stepHairlineQuad(pts, fPolyline);
    this->addSegments(fPolyline.data(), fPolyline.size());
}

void HairlineRasterizer::addSegments(const SkPoint* pts, size_t count) {
    fSorted = false;
    for (size_t i = 1; i < count; ++i) {
        stepHairline(pts[i - 1], pts[i], fClip, fAntiAlias, fDots);
    }
}

void HairlineRasterizer::sortDots() {
    if (fSorted || fDots.empty()) {
        fSorted = true;
        return;
    }
    fSorted = true;
    int32_t left = fDots[0].x, right = left, top = fDots[0].y, bottom = top;
    for (const HairlineDot& dot : fDots) {
        left = std::min(left, dot.x);
        right = std::max(right, dot.x);
        top = std::min(top, dot.y);
        bottom = std::max(bottom, dot.y);
    }
    // Stable counting sorts by column and then by row keep the segments' order within each pixel.
    countingSort(fDots, fScratch, fCounts, static_cast<uint32_t>(right - left) + 1,
                 [left](const HairlineDot& dot, size_t) { return static_cast<uint32_t>(dot.x - left); });
    countingSort(fScratch, fDots, fCounts, static_cast<uint32_t>(bottom - top) + 1,
                 [top](const HairlineDot& dot, size_t) { return static_cast<uint32_t>(dot.y - top); });
}

void HairlineRasterizer::emit(SpanSink& sink) {
    this->sortDots();
    fEmitter.begin(sink, fClip.width());
    for (size_t i = 0; i < fDots.size();) {
        const int32_t y = fDots[i].y;
        fEmitter.startRow(y);
        while (i < fDots.size() && fDots[i].y == y) {
            const int32_t x = fDots[i].x;
            // 1 - (1 - a)(1 - b)
            int32_t alpha = 0;
            for (; i < fDots.size() && fDots[i].y == y && fDots[i].x == x; ++i) {
                const int32_t a = std::min(fDots[i].alpha, 255);
                alpha = alpha + a - (alpha * a + 127) / 255;
            }
            fEmitter.add(x, 1, static_cast<uint8_t>(alpha));
        }
        fEmitter.flush();
    }
}

int HairlineRasterizer::splitLayers() {
    this->sortDots();
    fLayerOfDot.resize(fDots.size());
    uint32_t layers = 0;
    for (size_t i = 0; i < fDots.size(); ++i) {
        const bool samePixel = i > 0 && fDots[i].y == fDots[i - 1].y && fDots[i].x == fDots[i - 1].x;
        fLayerOfDot[i] = samePixel ? fLayerOfDot[i - 1] + 1 : 0;
        layers = std::max(layers, fLayerOfDot[i] + 1);
    }
    countingSort(fDots, fLayered, fCounts, layers,
                 [this](const HairlineDot&, size_t index) { return fLayerOfDot[index]; });
    fLayerStarts.assign(fCounts.begin(), fCounts.begin() + layers);
    fLayerStarts.insert(fLayerStarts.begin(), 0);
    return static_cast<int>(layers);
}

void HairlineRasterizer::emitLayer(int layer, SpanSink& sink) {
    fEmitter.begin(sink, fClip.width());
    const uint32_t end = fLayerStarts[layer + 1];
    for (uint32_t i = fLayerStarts[layer]; i < end;) {
        const int32_t y = fLayered[i].y;
        fEmitter.startRow(y);
        for (; i < end && fLayered[i].y == y; ++i) {
            fEmitter.add(fLayered[i].x, 1, static_cast<uint8_t>(std::min(fLayered[i].alpha, 255)));
        }
        fEmitter.flush();
    }
}

void strokeHairlineLayers(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SkPaint::Cap cap,
                          FunctionRef<void(Scan)> drawLayer) {
    if (clip.isEmpty() || !devicePath.isFinite()) {
        return;
    }
    thread_local HairlineRasterizer rasterizer;
    rasterizer.reset(clip, antiAlias);
    rasterizer.addPath(devicePath, cap);
    const int layers = rasterizer.splitLayers();
    for (int layer = 0; layer < layers; ++layer) {
        drawLayer([layer](SpanSink& sink) { rasterizer.emitLayer(layer, sink); });
    }
}

} // namespace skc
