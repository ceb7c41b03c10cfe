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

void Stroke::strokeContour(orrery::Path& path, bool doubled) const {
    const bool closed = path.isClosed();
    if (trimEnabled) {
        trim.apply(path);
    }
    SkStrokeRec rec(SkStrokeRec::kFill_InitStyle);
    // The side cut of an aligned stroke needs a band, so a doubled hairline gets a width too.
    if (doubled) {
        rec.setStrokeStyle(static_cast<SkScalar>(width * 2.0));
    } else if (style == 2) {
        rec.setHairlineStyle();
    } else {
        rec.setStrokeStyle(static_cast<SkScalar>(width));
    }
    // A trimmed closed contour that is cut back to one side must not poke out with its caps.
    const bool buttCaps = closed && trimEnabled && align != 0;
    // Values from a scene or an expression may lie outside the styles: they stroke as the defaults,
    // as skia's paint ignores them.
    const bool knownCap = cap >= 0 && cap < SkPaint::kCapCount;
    const bool knownJoin = join <= SkPaint::kLast_Join;
    rec.setStrokeParams(buttCaps || !knownCap ? SkPaint::kDefault_Cap : static_cast<SkPaint::Cap>(cap),
                        knownJoin ? static_cast<SkPaint::Join>(join) : SkPaint::kDefault_Join,
                        static_cast<SkScalar>(miterLimit));
    SkPath outline = path.path;
    if (dash) {
        SkPath dashed;
        if (dash->filterPath(&dashed, path.path, &rec, nullptr)) {
            outline = std::move(dashed);
        }
    }
    SkPath stroked;
    if (rec.applyToPath(&stroked, outline)) {
        outline = std::move(stroked);
    }
    path.path = std::move(outline);
}

void Stroke::apply(orrery::Path& path) const {
    if (align == 0) {
        strokeContour(path, false);
        return;
    }
    orrery::Path result;
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        if (!contour.isClosed()) {
            strokeContour(contour, false);
            result.append(contour);
            return;
        }
        orrery::Path band = contour;
        strokeContour(band, true);
        const orrery::Path cut = align == 1 ? band.intersected(contour) : band.differenced(contour);
        result.append(cut.asWinding());
    });
    path = std::move(result);
}
