#include "core/nodes/layouts/LayoutConsumer.h"

#include "core/graph/InputManager.h"
#include "core/nodes/data/LayoutFunctor.h"

#include <algorithm>

namespace orrery {

namespace {

double ratio(double laid, double measured) {
    return measured == 0.0 ? 1.0 : laid / measured;
}

} // namespace

Rect runLayout(const InputManager& manager, Attribute* layout, std::vector<Rect>& rects,
               RowSettings& settings, const num2<double>& size) {
    LayoutFunctor functor;
    manager.pull(layout, functor);
    Rect bounds;
    if (functor.layout)
        functor.layout(rects, settings, size, bounds);
    return bounds;
}

num2<double> fitScale(const Rect& laid, const Rect& measured, const RowSettings& settings, size_t item) {
    double sx = ratio(laid.size.x, measured.size.x);
    double sy = ratio(laid.size.y, measured.size.y);
    if (settings.keepAspectRatio)
        sx = sy = std::min(sy, sx);
    const double extra = item < settings.scales.size() ? settings.scales[item] : 1.0;
    return {sx * extra, sy * extra};
}

} // namespace orrery
