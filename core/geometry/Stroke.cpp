#include "core/geometry/Stroke.h"

#include "core/geometry/Path.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkStrokeRec.h"

#include <utility>

Stroke::Stroke() = default;
Stroke::Stroke(const Stroke& other) = default;
Stroke::Stroke(Stroke&& other) noexcept = default;
Stroke& Stroke::operator=(const Stroke& other) = default;
// Written out so that a move into itself keeps the lists, which a defaulted
// member-wise move would empty.
Stroke& Stroke::operator=(Stroke&& other) noexcept {
    if (this == &other)
        return *this;
    fill = std::move(other.fill);
    style = other.style;
    width = other.width;
    cap = other.cap;
    join = other.join;
    align = other.align;
    miterLimit = other.miterLimit;
    dash = std::move(other.dash);
    trim = other.trim;
    trimEnabled = other.trimEnabled;
    tapered = other.tapered;
    taperProfile = std::move(other.taperProfile);
    capCentres = other.capCentres;
    return *this;
}
Stroke::~Stroke() = default;

namespace {

void strokeOnce(const Stroke& stroke, orrery::Path& path, bool doubleWidth) {
    const bool closed = path.isClosed();
    if (stroke.trimEnabled) {
        stroke.trim.apply(path);
    }
    SkStrokeRec rec(SkStrokeRec::kFill_InitStyle);
    if (stroke.style == 2) {
        rec.setHairlineStyle();
    } else {
        rec.setStrokeStyle(static_cast<SkScalar>(doubleWidth ? stroke.width * 2.0 : stroke.width));
    }
    // A trimmed closed contour that is cut back to one side must not poke out with its caps.
    const bool buttCaps = closed && stroke.trimEnabled && stroke.align != 0;
    rec.setStrokeParams(buttCaps ? SkPaint::kButt_Cap : static_cast<SkPaint::Cap>(stroke.cap),
                        static_cast<SkPaint::Join>(stroke.join), static_cast<SkScalar>(stroke.miterLimit));
    if (stroke.dash) {
        stroke.dash->filterPath(&path.path, path.path, &rec, nullptr);
    }
    SkPath outline;
    if (rec.applyToPath(&outline, path.path)) {
        path.path = std::move(outline);
    }
}

} // namespace

void Stroke::apply(orrery::Path& path) const {
    if (align == 0) {
        strokeOnce(*this, path, false);
        return;
    }
    orrery::Path result;
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        if (!contour.isClosed()) {
            strokeOnce(*this, contour, false);
            result.append(contour);
            return;
        }
        orrery::Path band = contour;
        strokeOnce(*this, band, true);
        const orrery::Path cut = align == 1 ? band.intersected(contour) : band.differenced(contour);
        result.append(cut.asWinding());
    });
    path = std::move(result);
}
