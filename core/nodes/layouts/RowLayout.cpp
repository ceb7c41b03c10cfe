#include "core/nodes/layouts/RowLayout.h"

#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/LayoutItemOrder.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

bool collapsed(const Rect& r) {
    return !(r.size.x > 0.0 && r.size.y > 0.0);
}

double alignmentOf(const std::vector<double>& alignments, size_t k) {
    return k < alignments.size() ? alignments[k] : 0.0;
}

void includeItem(Rect& bounds, const Rect& item) {
    if (item.size.x == 0.0 && item.size.y == 0.0)
        return;
    if (bounds.size.x == 0.0 && bounds.size.y == 0.0) {
        bounds = item;
        return;
    }
    bounds.expandToInclude(item.position);
    bounds.expandToInclude({item.position.x + item.size.x, item.position.y + item.size.y});
}

} // namespace

void RowLayout::operator()(std::vector<Rect>& rects, RowSettings& settings, const num2<double>& size,
                           Rect& bounds) const {
    const size_t n = rects.size();
    if (n == 0)
        return;
    const double W = size.x;
    const double H = size.y;
    const double L = paddingLR.x;
    const double R = paddingLR.y;
    const double Tp = paddingTB.x;
    const double Bp = paddingTB.y;
    const bool inverted = invert != 0 && !collapsed(rects[0]);
    const double start = vertical ? H / 2 - Tp : -W / 2 + L;
    const std::vector<size_t> order = layoutItemOrder(n, shuffle, reverse, seed);
    const auto mainSize = [this](Rect& r) -> double& { return vertical ? r.size.y : r.size.x; };
    const auto room = [&] {
        double used = 0.0;
        for (Rect& r : rects)
            used += std::abs(mainSize(r));
        return vertical ? H - used - Bp - Tp : W - used - R - L;
    };

    double s = spacing;
    const auto z = size_t(std::count_if(rects.begin(), rects.end(), collapsed));
    if (z > 0 || autoSpacing) {
        const double free = room();
        const double gaps = double(std::max<size_t>(n - 1, 1));
        if (z > 0) {
            const double share = (free - gaps * s) / double(z);
            for (Rect& r : rects) {
                if (!collapsed(r))
                    continue;
                // A spacer is given some extent first, so it stays a rectangle to the consumer.
                if (r.size.x == 0.0) {
                    r.position.x -= 0.0001;
                    r.size.x = 0.0002;
                }
                if (r.size.y == 0.0) {
                    r.position.y -= 0.0001;
                    r.size.y += 0.0002;
                }
                mainSize(r) = share;
            }
        } else {
            s = free / gaps > 0.0 ? free / gaps : 0.0;
        }
    }
    const double f = inverted ? room() : 0.0;

    double g = start;
    for (size_t k : order) {
        const Rect item = rects[k];
        const double w = item.size.x;
        const double h = item.size.y;
        if (vertical) {
            const double a = alignmentOf(settings.horizontalAlignments, k);
            const double tx = (W / 2 - w - R) * a + (1 - a) * (L - W / 2);
            const double py = g == start ? start - item.position.y - f : g - item.position.y;
            rects[k] = Rect({tx - item.position.x, py}, {w, -h});
            includeItem(bounds, rects[k]);
            g = item.position.y + rects[k].position.y - s;
            bounds.expandToInclude({0.0, g});
        } else {
            const double a = alignmentOf(settings.verticalAlignments, k);
            const double ty = (H / 2 - h - Tp) * a + (1 - a) * (Bp - H / 2);
            const double px = g == start ? start - item.position.x + f : g - item.position.x;
            rects[k] = Rect({px, ty - item.position.y}, {w, h});
            includeItem(bounds, rects[k]);
            g = item.position.x + rects[k].position.x + rects[k].size.x + s;
            bounds.expandToInclude({g, 0.0});
        }
    }
    bounds.position.x -= L;
    bounds.position.y -= Bp;
    bounds.size.x = std::min(W, bounds.size.x + L + R);
    bounds.size.y = std::min(H, bounds.size.y + Tp + Bp);
}

} // namespace orrery
