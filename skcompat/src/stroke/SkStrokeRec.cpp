#include "include/core/SkStrokeRec.h"

#include "include/core/SkPath.h"
#include "src/stroke/PathStroker.h"

#include <algorithm>

namespace {
// A negative width marks the fill style.
constexpr SkScalar kFillStyleWidth = -1;
} // namespace

SkStrokeRec::SkStrokeRec(InitStyle s)
    : fResScale(1), fWidth(kFill_InitStyle == s ? kFillStyleWidth : 0), fMiterLimit(4),
      fCap(SkPaint::kDefault_Cap), fJoin(SkPaint::kDefault_Join), fStrokeAndFill(false) {}

SkStrokeRec::SkStrokeRec(const SkPaint& paint, SkPaint::Style styleOverride, SkScalar resScale) {
    this->init(paint, styleOverride, resScale);
}

SkStrokeRec::SkStrokeRec(const SkPaint& paint, SkScalar resScale) {
    this->init(paint, paint.getStyle(), resScale);
}

void SkStrokeRec::init(const SkPaint& paint, SkPaint::Style style, SkScalar resScale) {
    fResScale = resScale;
    switch (style) {
    case SkPaint::kStroke_Style:
        fWidth = paint.getStrokeWidth();
        fStrokeAndFill = false;
        break;
    case SkPaint::kStrokeAndFill_Style:
        if (0 == paint.getStrokeWidth()) {
            // A hairline plus a fill is just the fill.
            fWidth = kFillStyleWidth;
            fStrokeAndFill = false;
        } else {
            fWidth = paint.getStrokeWidth();
            fStrokeAndFill = true;
        }
        break;
    case SkPaint::kFill_Style:
    default:
        fWidth = kFillStyleWidth;
        fStrokeAndFill = false;
        break;
    }
    fMiterLimit = paint.getStrokeMiter();
    fCap = paint.getStrokeCap();
    fJoin = paint.getStrokeJoin();
}

SkStrokeRec::Style SkStrokeRec::getStyle() const {
    if (fWidth < 0) {
        return kFill_Style;
    }
    if (0 == fWidth) {
        return kHairline_Style;
    }
    return fStrokeAndFill ? kStrokeAndFill_Style : kStroke_Style;
}

void SkStrokeRec::setFillStyle() {
    fWidth = kFillStyleWidth;
    fStrokeAndFill = false;
}

void SkStrokeRec::setHairlineStyle() {
    fWidth = 0;
    fStrokeAndFill = false;
}

void SkStrokeRec::setStrokeStyle(SkScalar width, bool strokeAndFill) {
    if (strokeAndFill && 0 == width) {
        this->setFillStyle();
    } else {
        fWidth = width;
        fStrokeAndFill = strokeAndFill;
    }
}

void SkStrokeRec::setResScale(SkScalar rs) {
    if (rs > 0 && SkScalarIsFinite(rs)) {
        fResScale = rs;
    }
}

bool SkStrokeRec::needToApply() const {
    const Style style = this->getStyle();
    return kStroke_Style == style || kStrokeAndFill_Style == style;
}

bool SkStrokeRec::applyToPath(SkPath* dst, const SkPath& src) const {
    if (!this->needToApply()) {
        return false;
    }
    skc::StrokeParams params;
    params.width = fWidth;
    params.miterLimit = fMiterLimit;
    params.cap = fCap;
    params.join = fJoin;
    params.doFill = fStrokeAndFill;
    params.resScale = fResScale;
    skc::strokePath(src, params, dst);
    return true;
}

SkScalar SkStrokeRec::GetInflationRadius(SkPaint::Join join, SkScalar miterLimit, SkPaint::Cap cap,
                                         SkScalar strokeWidth) {
    if (strokeWidth < 0) {
        return 0;
    }
    if (0 == strokeWidth) {
        // Hairlines are a device pixel wide whatever the matrix.
        return 1;
    }
    SkScalar multiplier = 1;
    if (SkPaint::kMiter_Join == join) {
        multiplier = std::max(multiplier, miterLimit);
    }
    if (SkPaint::kSquare_Cap == cap) {
        multiplier = std::max(multiplier, SK_ScalarSqrt2);
    }
    return strokeWidth / 2 * multiplier;
}

SkScalar SkStrokeRec::GetInflationRadius(const SkPaint& paint, SkPaint::Style style) {
    const SkScalar width = SkPaint::kFill_Style == style ? kFillStyleWidth : paint.getStrokeWidth();
    return GetInflationRadius(paint.getStrokeJoin(), paint.getStrokeMiter(), paint.getStrokeCap(), width);
}

SkScalar SkStrokeRec::getInflationRadius() const {
    return GetInflationRadius(this->getJoin(), fMiterLimit, this->getCap(), fWidth);
}
