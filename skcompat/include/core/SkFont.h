#pragma once

#include "include/core/SkFontTypes.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypeface.h"
#include "include/core/SkTypes.h"

#include <cstddef>

class SkMatrix;
class SkPath;
struct SkFontMetrics;
struct SkRect;

// A typeface at a size, with the settings that shape its glyphs. Text is mapped to glyphs
// through the typeface's character map and laid out with the glyph advances: no shaping,
// no kerning.
class SK_API SkFont {
public:
    enum class Edging {
        kAlias,
        kAntiAlias,
        kSubpixelAntiAlias,
    };

    SkFont();
    SkFont(sk_sp<SkTypeface> typeface, SkScalar size);
    explicit SkFont(sk_sp<SkTypeface> typeface);
    SkFont(sk_sp<SkTypeface> typeface, SkScalar size, SkScalar scaleX, SkScalar skewX);

    bool operator==(const SkFont& font) const;
    bool operator!=(const SkFont& font) const { return !(*this == font); }

    bool isForceAutoHinting() const { return fFlags & kForceAutoHinting_PrivFlag; }
    bool isEmbeddedBitmaps() const { return fFlags & kEmbeddedBitmaps_PrivFlag; }
    bool isSubpixel() const { return fFlags & kSubpixel_PrivFlag; }
    bool isLinearMetrics() const { return fFlags & kLinearMetrics_PrivFlag; }
    bool isEmbolden() const { return fFlags & kEmbolden_PrivFlag; }
    bool isBaselineSnap() const { return fFlags & kBaselineSnap_PrivFlag; }

    void setForceAutoHinting(bool forceAutoHinting) { setFlag(kForceAutoHinting_PrivFlag, forceAutoHinting); }
    void setEmbeddedBitmaps(bool embeddedBitmaps) { setFlag(kEmbeddedBitmaps_PrivFlag, embeddedBitmaps); }
    void setSubpixel(bool subpixel) { setFlag(kSubpixel_PrivFlag, subpixel); }
    void setLinearMetrics(bool linearMetrics) { setFlag(kLinearMetrics_PrivFlag, linearMetrics); }
    void setEmbolden(bool embolden) { setFlag(kEmbolden_PrivFlag, embolden); }
    void setBaselineSnap(bool baselineSnap) { setFlag(kBaselineSnap_PrivFlag, baselineSnap); }

    Edging getEdging() const { return fEdging; }
    void setEdging(Edging edging) { fEdging = edging; }
    SkFontHinting getHinting() const { return fHinting; }
    void setHinting(SkFontHinting hinting) { fHinting = hinting; }

    SkFont makeWithSize(SkScalar size) const;

    SkTypeface* getTypeface() const { return fTypeface.get(); }
    sk_sp<SkTypeface> refTypeface() const { return fTypeface; }
    // The typeface, or the default typeface when none is set.
    sk_sp<SkTypeface> refTypefaceOrDefault() const;

    SkScalar getSize() const { return fSize; }
    SkScalar getScaleX() const { return fScaleX; }
    SkScalar getSkewX() const { return fSkewX; }

    void setTypeface(sk_sp<SkTypeface> typeface) { fTypeface = std::move(typeface); }
    // Negative and NaN sizes become 0.
    void setSize(SkScalar size);
    void setScaleX(SkScalar scaleX) { fScaleX = scaleX; }
    void setSkewX(SkScalar skewX) { fSkewX = skewX; }

    // Returns the number of glyphs the text maps to; writes them only when maxGlyphCount is
    // large enough. Malformed text gives 0.
    int textToGlyphs(const void* text, size_t byteLength, SkTextEncoding encoding, SkGlyphID glyphs[],
                     int maxGlyphCount) const;
    SkGlyphID unicharToGlyph(SkUnichar uni) const;
    void unicharsToGlyphs(const SkUnichar uni[], int count, SkGlyphID glyphs[]) const;
    int countText(const void* text, size_t byteLength, SkTextEncoding encoding) const {
        return textToGlyphs(text, byteLength, encoding, nullptr, 0);
    }

    // Sum of the advances; the union of the glyph bounds along the baseline when asked.
    SkScalar measureText(const void* text, size_t byteLength, SkTextEncoding encoding,
                         SkRect* bounds = nullptr) const;

    void getWidths(const SkGlyphID glyphs[], int count, SkScalar widths[]) const;
    void getWidths(const SkGlyphID glyphs[], int count, SkScalar widths[], SkRect bounds[]) const;
    void getBounds(const SkGlyphID glyphs[], int count, SkRect bounds[], std::nullptr_t paint) const;
    void getPos(const SkGlyphID glyphs[], int count, SkPoint pos[], SkPoint origin = {0, 0}) const;
    void getXPos(const SkGlyphID glyphs[], int count, SkScalar xpos[], SkScalar origin = 0) const;

    // The outline of one glyph; false when the glyph has none.
    bool getPath(SkGlyphID glyphID, SkPath* path) const;
    // Calls glyphPathProc for every glyph with its outline (or null) and the matrix that places it.
    void getPaths(const SkGlyphID glyphIDs[], int count,
                  void (*glyphPathProc)(const SkPath* pathOrNull, const SkMatrix& mx, void* ctx),
                  void* ctx) const;

    // Fills metrics (when given) and returns the recommended line spacing.
    SkScalar getMetrics(SkFontMetrics* metrics) const;
    SkScalar getSpacing() const { return this->getMetrics(nullptr); }

private:
    enum PrivFlags {
        kForceAutoHinting_PrivFlag = 1 << 0,
        kEmbeddedBitmaps_PrivFlag = 1 << 1,
        kSubpixel_PrivFlag = 1 << 2,
        kLinearMetrics_PrivFlag = 1 << 3,
        kEmbolden_PrivFlag = 1 << 4,
        kBaselineSnap_PrivFlag = 1 << 5,
    };

    void setFlag(uint8_t flag, bool on) { fFlags = on ? (fFlags | flag) : (fFlags & ~flag); }

    sk_sp<SkTypeface> fTypeface;
    SkScalar fSize;
    SkScalar fScaleX;
    SkScalar fSkewX;
    uint8_t fFlags;
    Edging fEdging;
    SkFontHinting fHinting;
};
