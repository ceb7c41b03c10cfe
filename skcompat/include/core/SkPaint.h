#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"

#include <cstdint>

class SkMatrix;
class SkPath;
class SkPathEffect;
struct SkRect;

// How shapes are drawn: the style, the stroke settings and the path effect.
class SK_API SkPaint {
public:
    SkPaint();
    SkPaint(const SkPaint&);
    SkPaint(SkPaint&&);
    ~SkPaint();
    SkPaint& operator=(const SkPaint&);
    SkPaint& operator=(SkPaint&&);

    enum Style : uint8_t { kFill_Style, kStroke_Style, kStrokeAndFill_Style };
    static constexpr int kStyleCount = kStrokeAndFill_Style + 1;

    enum Cap { kButt_Cap, kRound_Cap, kSquare_Cap, kLast_Cap = kSquare_Cap, kDefault_Cap = kButt_Cap };
    static constexpr int kCapCount = kLast_Cap + 1;

    enum Join : uint8_t {
        kMiter_Join,
        kRound_Join,
        kBevel_Join,
        kLast_Join = kBevel_Join,
        kDefault_Join = kMiter_Join
    };
    static constexpr int kJoinCount = kLast_Join + 1;

    Style getStyle() const { return fStyle; }
    // Out-of-range values are ignored.
    void setStyle(Style style);
    // kStroke_Style when true, kFill_Style when false.
    void setStroke(bool isStroke);

    SkScalar getStrokeWidth() const { return fWidth; }
    // Zero means hairline; negative widths are ignored.
    void setStrokeWidth(SkScalar width);

    SkScalar getStrokeMiter() const { return fMiterLimit; }
    // Negative limits are ignored.
    void setStrokeMiter(SkScalar miter);

    Cap getStrokeCap() const { return fCap; }
    void setStrokeCap(Cap cap);

    Join getStrokeJoin() const { return fJoin; }
    void setStrokeJoin(Join join);

    SkPathEffect* getPathEffect() const { return fPathEffect.get(); }
    sk_sp<SkPathEffect> refPathEffect() const;
    void setPathEffect(sk_sp<SkPathEffect> pathEffect);

    // The outline this paint would fill for src: path effect, then stroke. False for a
    // hairline result (dst then holds the path to draw as hairline).
    bool getFillPath(const SkPath& src, SkPath* dst, const SkRect* cullRect = nullptr,
                     SkScalar resScale = 1) const;
    // As above, with the stroke precision taken from the matrix's scale.
    bool getFillPath(const SkPath& src, SkPath* dst, const SkRect* cullRect, const SkMatrix& ctm) const;

private:
    sk_sp<SkPathEffect> fPathEffect;
    SkScalar fWidth = 0;
    SkScalar fMiterLimit = 4;
    Cap fCap = kDefault_Cap;
    Join fJoin = kDefault_Join;
    Style fStyle = kFill_Style;
};
