#pragma once

#include "include/core/SkFontMetrics.h"
#include "include/core/SkRect.h"
#include "src/text/FontFace.h"

#include <mutex>

class SkPath;

namespace skc {

// Glyph advances, bounds, outlines and font metrics at one scale, measured once and kept in
// the face's cache. Holds the face's lock for its whole life, so keep it short-lived and on
// one thread.
class FontScaler {
public:
    FontScaler(const FontFace& face, const ScalerSettings& settings);

    float advance(SkGlyphID glyph);
    // The glyph's outline bounds rounded out to whole pixels; empty for a glyph without one.
    SkRect bounds(SkGlyphID glyph);
    // False when the glyph has no outline (an empty outline, as for a space, is true).
    bool path(SkGlyphID glyph, SkPath* path);
    void metrics(SkFontMetrics* metrics);

private:
    // Sizes the face for this scale on first need; false when the scale is unusable.
    bool ready();
    const GlyphMetrics& measured(SkGlyphID glyph);
    GlyphMetrics measure(SkGlyphID glyph);
    SkFontMetrics measureFont();
    bool load(SkGlyphID glyph, int flags);
    bool outline(SkGlyphID glyph, SkPath* path);
    // Synthetic bold: the outline stroked and filled with a width that follows the size.
    void embolden(SkPath* path) const;
    bool boxForLetter(char letter, FT_BBox* box);

    const FontFace& fFont;
    std::unique_lock<std::mutex> fLock;
    FT_Face fFace;
    ScalerSettings fSettings;
    Strike& fStrike;
    float fScaleX = 0;
    float fScaleY = 0;
    // What is left of the text matrix once (fScaleX, fScaleY) is taken out.
    float fRemainingScaleX = 1;
    int fLoadFlags = 0;
    bool fLinear = false;
    bool fValid = false;
    bool fSized = false;
};

} // namespace skc
