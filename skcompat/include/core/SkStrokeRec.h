#pragma once

#include "include/core/SkPaint.h"

class SkPath;

// A stroke description (style, width, miter limit, cap, join) that can stroke a path.
class SK_API SkStrokeRec {
public:
    enum InitStyle { kHairline_InitStyle, kFill_InitStyle };
    SkStrokeRec(InitStyle style);
    SkStrokeRec(const SkPaint& paint, SkPaint::Style styleOverride, SkScalar resScale = 1);
    explicit SkStrokeRec(const SkPaint& paint, SkScalar resScale = 1);

    enum Style { kHairline_Style, kFill_Style, kStroke_Style, kStrokeAndFill_Style };
    static constexpr int kStyleCount = kStrokeAndFill_Style + 1;

    Style getStyle() const;
    SkScalar getWidth() const { return fWidth; }
    SkScalar getMiter() const { return fMiterLimit; }
    SkPaint::Cap getCap() const { return static_cast<SkPaint::Cap>(fCap); }
    SkPaint::Join getJoin() const { return static_cast<SkPaint::Join>(fJoin); }

    bool isHairlineStyle() const { return kHairline_Style == this->getStyle(); }
    bool isFillStyle() const { return kFill_Style == this->getStyle(); }

    void setFillStyle();
    void setHairlineStyle();
    // A zero width with strokeAndFill means plain fill.
    void setStrokeStyle(SkScalar width, bool strokeAndFill = false);

    void setStrokeParams(SkPaint::Cap cap, SkPaint::Join join, SkScalar miterLimit) {
        fCap = cap;
        fJoin = join;
        fMiterLimit = miterLimit;
    }

    SkScalar getResScale() const { return fResScale; }
    // Ignores scales that are not finite and positive.
    void setResScale(SkScalar rs);

    // True for the stroke and stroke-and-fill styles.
    bool needToApply() const;

    // Strokes src into dst when needToApply(); otherwise leaves dst alone and returns false.
    bool applyToPath(SkPath* dst, const SkPath& src) const;

    // How far the drawn outline can reach beyond the path's geometry.
    SkScalar getInflationRadius() const;
    static SkScalar GetInflationRadius(const SkPaint& paint, SkPaint::Style style);
    static SkScalar GetInflationRadius(SkPaint::Join join, SkScalar miterLimit, SkPaint::Cap cap,
                                       SkScalar strokeWidth);

private:
    void init(const SkPaint& paint, SkPaint::Style style, SkScalar resScale);

    SkScalar fResScale;
    SkScalar fWidth;
    SkScalar fMiterLimit;
    SkPaint::Cap fCap;
    SkPaint::Join fJoin;
    bool fStrokeAndFill;
};
