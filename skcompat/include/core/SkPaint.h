#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"

#include <cstdint>
#include <optional>

class SkBlender;
class SkColorFilter;
class SkColorSpace;
class SkImageFilter;
class SkMaskFilter;
class SkMatrix;
class SkPath;
class SkPathEffect;
class SkShader;
struct SkRect;

// How shapes are drawn: colour, shader, filters, blending, the style, the stroke settings and the
// path effect.
class SK_API SkPaint {
public:
    SkPaint();
    // The colour is taken as sRGB whatever colorSpace says (the only colour space we draw in).
    explicit SkPaint(const SkColor4f& color, SkColorSpace* colorSpace = nullptr);
    SkPaint(const SkPaint&);
    SkPaint(SkPaint&&);
    ~SkPaint();
    SkPaint& operator=(const SkPaint&);
    SkPaint& operator=(SkPaint&&);

    // Back to a default paint: opaque black, fill, no effects.
    void reset();

    bool isAntiAlias() const { return fAntiAlias; }
    void setAntiAlias(bool aa) { fAntiAlias = aa; }

    bool isDither() const { return fDither; }
    void setDither(bool dither) { fDither = dither; }

    SkColor getColor() const { return fColor4f.toSkColor(); }
    SkColor4f getColor4f() const { return fColor4f; }
    void setColor(SkColor color);
    // Alpha is pinned to [0, 1]; colour channels are kept as given (they may be out of gamut).
    void setColor(const SkColor4f& color, SkColorSpace* colorSpace = nullptr);
    void setColor4f(const SkColor4f& color, SkColorSpace* colorSpace = nullptr) {
        this->setColor(color, colorSpace);
    }

    float getAlphaf() const { return fColor4f.fA; }
    uint8_t getAlpha() const;
    // Pinned to [0, 1].
    void setAlphaf(float a);
    void setAlpha(U8CPU a) { this->setAlphaf(a * (1.0f / 255)); }
    void setARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b);

    SkShader* getShader() const { return fShader.get(); }
    sk_sp<SkShader> refShader() const;
    void setShader(sk_sp<SkShader> shader);

    SkColorFilter* getColorFilter() const { return fColorFilter.get(); }
    sk_sp<SkColorFilter> refColorFilter() const;
    void setColorFilter(sk_sp<SkColorFilter> colorFilter);

    SkMaskFilter* getMaskFilter() const { return fMaskFilter.get(); }
    sk_sp<SkMaskFilter> refMaskFilter() const;
    void setMaskFilter(sk_sp<SkMaskFilter> maskFilter);

    SkImageFilter* getImageFilter() const { return fImageFilter.get(); }
    sk_sp<SkImageFilter> refImageFilter() const;
    void setImageFilter(sk_sp<SkImageFilter> imageFilter);

    // The mode when the blender is a plain blend mode (no blender means source-over); empty otherwise.
    std::optional<SkBlendMode> asBlendMode() const;
    SkBlendMode getBlendMode_or(SkBlendMode defaultMode) const;
    bool isSrcOver() const;
    void setBlendMode(SkBlendMode mode);

    // Null means source-over.
    SkBlender* getBlender() const { return fBlender.get(); }
    sk_sp<SkBlender> refBlender() const;
    void setBlender(sk_sp<SkBlender> blender);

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
    sk_sp<SkShader> fShader;
    sk_sp<SkColorFilter> fColorFilter;
    sk_sp<SkMaskFilter> fMaskFilter;
    sk_sp<SkImageFilter> fImageFilter;
    sk_sp<SkBlender> fBlender;
    SkColor4f fColor4f = {0, 0, 0, 1};
    SkScalar fWidth = 0;
    SkScalar fMiterLimit = 4;
    Cap fCap = kDefault_Cap;
    Join fJoin = kDefault_Join;
    Style fStyle = kFill_Style;
    bool fAntiAlias = false;
    bool fDither = false;
};
