#include "include/core/SkFont.h"

#include "include/core/SkFontMetrics.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "src/base/SkUTF.h"
#include "src/text/FontScaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Outlines, and glyphs too large to cache, are computed at this size and scaled.
constexpr float kCanonicalTextSizeForPaths = 64;
constexpr float kMaxCachedTextSize = 256;

struct Strike {
    skc::ScalerSettings settings;
    float toSource = 1;
};

skc::ScalerSettings settingsOf(const SkFont& font) {
    skc::ScalerSettings settings;
    settings.size = font.getSize();
    settings.scaleX = font.getScaleX();
    settings.skewX = font.getSkewX();
    settings.hinting = font.getHinting();
    settings.linearMetrics = font.isLinearMetrics();
    settings.embolden = font.isEmbolden();
    settings.forceAutoHinting = font.isForceAutoHinting();
    settings.embeddedBitmaps = font.isEmbeddedBitmaps();
    return settings;
}

// The strike glyph outlines come from: unhinted at the canonical size.
Strike pathStrike(const SkFont& font) {
    Strike strike{settingsOf(font)};
    strike.settings.hinting = SkFontHinting::kNone;
    strike.settings.forceAutoHinting = false;
    strike.settings.embeddedBitmaps = false;
    strike.toSource = font.getSize() / kCanonicalTextSizeForPaths;
    strike.settings.size = kCanonicalTextSizeForPaths;
    return strike;
}

// The strike measurements come from: the font itself unless its glyphs are too large.
Strike measureStrike(const SkFont& font) {
    const float size = font.getSize();
    const float xx = size * font.getScaleX();
    const float xy = size * font.getSkewX();
    const float limit = kMaxCachedTextSize * kMaxCachedTextSize;
    if (xx * xx > limit || xy * xy + size * size > limit) {
        return pathStrike(font);
    }
    return Strike{settingsOf(font)};
}

// Advances at the font's own scale, however large: positions are not taken from the
// canonical strike.
std::vector<float> ownAdvances(const SkFont& font, const SkGlyphID glyphs[], int count) {
    std::vector<float> advances(count, 0.0f);
    const sk_sp<SkTypeface> typeface = font.refTypefaceOrDefault();
    if (const skc::FontFace* face = typeface->fontFace()) {
        skc::FontScaler scaler(*face, settingsOf(font));
        for (int i = 0; i < count; ++i) {
            advances[i] = scaler.advance(glyphs[i]);
        }
    }
    return advances;
}

std::vector<SkGlyphID> toGlyphs(const SkFont& font, const void* text, size_t byteLength,
                                SkTextEncoding encoding) {
    const int count = font.countText(text, byteLength, encoding);
    std::vector<SkGlyphID> glyphs(count > 0 ? count : 0);
    if (!glyphs.empty()) {
        font.textToGlyphs(text, byteLength, encoding, glyphs.data(), count);
    }
    return glyphs;
}

std::vector<SkUnichar> toUnichars(const void* text, size_t byteLength, SkTextEncoding encoding, bool* ok) {
    std::vector<SkUnichar> out;
    *ok = true;
    switch (encoding) {
    case SkTextEncoding::kUTF8: {
        const char* p = static_cast<const char*>(text);
        const char* end = p + byteLength;
        while (p < end) {
            out.push_back(SkUTF::NextUTF8(&p, end));
        }
        break;
    }
    case SkTextEncoding::kUTF16: {
        if (byteLength % 2) {
            *ok = false;
            return {};
        }
        const auto* p = static_cast<const uint16_t*>(text);
        const uint16_t* end = p + byteLength / 2;
        while (p < end) {
            out.push_back(SkUTF::NextUTF16(&p, end));
        }
        break;
    }
    case SkTextEncoding::kUTF32: {
        if (byteLength % 4) {
            *ok = false;
            return {};
        }
        const auto* p = static_cast<const int32_t*>(text);
        const int32_t* end = p + byteLength / 4;
        while (p < end) {
            out.push_back(SkUTF::NextUTF32(&p, end));
        }
        break;
    }
    case SkTextEncoding::kGlyphID:
        break;
    }
    for (SkUnichar c : out) {
        if (c < 0) {
            *ok = false;
            return {};
        }
    }
    return out;
}

// As skia: anything not above 0 (NaN included) is 0.
SkScalar validSize(SkScalar size) {
    return std::max<SkScalar>(0, size);
}

} // namespace

SkFont::SkFont(sk_sp<SkTypeface> typeface, SkScalar size, SkScalar scaleX, SkScalar skewX)
    : fTypeface(std::move(typeface)), fSize(validSize(size)), fScaleX(scaleX), fSkewX(skewX),
      fFlags(kBaselineSnap_PrivFlag), fEdging(Edging::kAntiAlias), fHinting(SkFontHinting::kNormal) {}

SkFont::SkFont(sk_sp<SkTypeface> typeface, SkScalar size) : SkFont(std::move(typeface), size, 1, 0) {}

SkFont::SkFont(sk_sp<SkTypeface> typeface) : SkFont(std::move(typeface), 12, 1, 0) {}

SkFont::SkFont() : SkFont(nullptr, 12, 1, 0) {}

bool SkFont::operator==(const SkFont& font) const {
    return fTypeface.get() == font.fTypeface.get() && fSize == font.fSize && fScaleX == font.fScaleX &&
           fSkewX == font.fSkewX && fFlags == font.fFlags && fEdging == font.fEdging &&
           fHinting == font.fHinting;
}

void SkFont::setSize(SkScalar size) {
    fSize = validSize(size);
}

SkFont SkFont::makeWithSize(SkScalar size) const {
    SkFont font = *this;
    font.setSize(size);
    return font;
}

sk_sp<SkTypeface> SkFont::refTypefaceOrDefault() const {
    return fTypeface ? fTypeface : SkTypeface::MakeDefault();
}

int SkFont::textToGlyphs(const void* text, size_t byteLength, SkTextEncoding encoding, SkGlyphID glyphs[],
                         int maxGlyphCount) const {
    if (!text || byteLength == 0) {
        return 0;
    }
    if (encoding == SkTextEncoding::kGlyphID) {
        const int count = static_cast<int>(byteLength / 2);
        if (glyphs && count <= maxGlyphCount) {
            std::memcpy(glyphs, text, count * sizeof(SkGlyphID));
        }
        return count;
    }
    bool ok = false;
    const std::vector<SkUnichar> unichars = toUnichars(text, byteLength, encoding, &ok);
    if (!ok) {
        return 0;
    }
    const int count = static_cast<int>(unichars.size());
    if (glyphs && count <= maxGlyphCount) {
        this->refTypefaceOrDefault()->unicharsToGlyphs(unichars.data(), count, glyphs);
    }
    return count;
}

SkGlyphID SkFont::unicharToGlyph(SkUnichar uni) const {
    return this->refTypefaceOrDefault()->unicharToGlyph(uni);
}

void SkFont::unicharsToGlyphs(const SkUnichar uni[], int count, SkGlyphID glyphs[]) const {
    this->refTypefaceOrDefault()->unicharsToGlyphs(uni, count, glyphs);
}

SkScalar SkFont::measureText(const void* text, size_t byteLength, SkTextEncoding encoding,
                             SkRect* bounds) const {
    const std::vector<SkGlyphID> glyphs = toGlyphs(*this, text, byteLength, encoding);
    if (glyphs.empty()) {
        if (bounds) {
            bounds->setEmpty();
        }
        return 0;
    }
    const sk_sp<SkTypeface> typeface = this->refTypefaceOrDefault();
    const Strike strike = measureStrike(*this);
    float width = 0;
    if (const skc::FontFace* face = typeface->fontFace()) {
        skc::FontScaler scaler(*face, strike.settings);
        if (bounds) {
            *bounds = scaler.bounds(glyphs[0]);
            width = scaler.advance(glyphs[0]);
            for (size_t i = 1; i < glyphs.size(); ++i) {
                SkRect r = scaler.bounds(glyphs[i]);
                r.offset(width, 0);
                bounds->join(r);
                width += scaler.advance(glyphs[i]);
            }
        } else {
            for (SkGlyphID glyph : glyphs) {
                width += scaler.advance(glyph);
            }
        }
    } else if (bounds) {
        bounds->setEmpty();
    }
    if (strike.toSource != 1) {
        width *= strike.toSource;
        if (bounds) {
            *bounds = SkRect::MakeLTRB(bounds->fLeft * strike.toSource, bounds->fTop * strike.toSource,
                                       bounds->fRight * strike.toSource, bounds->fBottom * strike.toSource);
        }
    }
    return width;
}

void SkFont::getWidths(const SkGlyphID glyphs[], int count, SkScalar widths[]) const {
    this->getWidths(glyphs, count, widths, nullptr);
}

void SkFont::getWidths(const SkGlyphID glyphs[], int count, SkScalar widths[], SkRect bounds[]) const {
    if (count <= 0) {
        return;
    }
    const sk_sp<SkTypeface> typeface = this->refTypefaceOrDefault();
    const skc::FontFace* face = typeface->fontFace();
    if (!face) {
        for (int i = 0; i < count; ++i) {
            if (widths) {
                widths[i] = 0;
            }
            if (bounds) {
                bounds[i].setEmpty();
            }
        }
        return;
    }
    const Strike strike = measureStrike(*this);
    skc::FontScaler scaler(*face, strike.settings);
    for (int i = 0; i < count; ++i) {
        if (widths) {
            widths[i] = scaler.advance(glyphs[i]) * strike.toSource;
        }
        if (bounds) {
            const SkRect r = scaler.bounds(glyphs[i]);
            bounds[i] = SkRect::MakeLTRB(r.fLeft * strike.toSource, r.fTop * strike.toSource,
                                         r.fRight * strike.toSource, r.fBottom * strike.toSource);
        }
    }
}

void SkFont::getBounds(const SkGlyphID glyphs[], int count, SkRect bounds[], std::nullptr_t) const {
    this->getWidths(glyphs, count, nullptr, bounds);
}

void SkFont::getPos(const SkGlyphID glyphs[], int count, SkPoint pos[], SkPoint origin) const {
    if (count <= 0) {
        return;
    }
    const std::vector<float> widths = ownAdvances(*this, glyphs, count);
    SkPoint sum = origin;
    for (int i = 0; i < count; ++i) {
        pos[i] = sum;
        sum.fX += widths[i];
    }
}

void SkFont::getXPos(const SkGlyphID glyphs[], int count, SkScalar xpos[], SkScalar origin) const {
    if (count <= 0) {
        return;
    }
    const std::vector<float> widths = ownAdvances(*this, glyphs, count);
    SkScalar x = origin;
    for (int i = 0; i < count; ++i) {
        xpos[i] = x;
        x += widths[i];
    }
}

bool SkFont::getPath(SkGlyphID glyphID, SkPath* path) const {
    struct Result {
        SkPath* path;
        bool set;
    } result{path, false};
    this->getPaths(
        &glyphID, 1,
        [](const SkPath* outline, const SkMatrix& mx, void* context) {
            auto* result = static_cast<Result*>(context);
            if (outline) {
                outline->transform(mx, result->path);
                result->set = true;
            }
        },
        &result);
    return result.set;
}

void SkFont::getPaths(const SkGlyphID glyphIDs[], int count,
                      void (*glyphPathProc)(const SkPath* pathOrNull, const SkMatrix& mx, void* ctx),
                      void* ctx) const {
    if (count <= 0) {
        return;
    }
    const sk_sp<SkTypeface> typeface = this->refTypefaceOrDefault();
    const Strike strike = pathStrike(*this);
    const SkMatrix mx = SkMatrix::Scale(strike.toSource, strike.toSource);
    const skc::FontFace* face = typeface->fontFace();
    if (!face) {
        for (int i = 0; i < count; ++i) {
            glyphPathProc(nullptr, mx, ctx);
        }
        return;
    }
    // Outlines are made first so the face is not locked while the callback runs.
    std::vector<SkPath> paths(count);
    std::vector<bool> has(count);
    {
        skc::FontScaler scaler(*face, strike.settings);
        for (int i = 0; i < count; ++i) {
            has[i] = scaler.path(glyphIDs[i], &paths[i]);
        }
    }
    for (int i = 0; i < count; ++i) {
        glyphPathProc(has[i] ? &paths[i] : nullptr, mx, ctx);
    }
}

SkScalar SkFont::getMetrics(SkFontMetrics* metrics) const {
    SkFontMetrics storage;
    if (!metrics) {
        metrics = &storage;
    }
    const sk_sp<SkTypeface> typeface = this->refTypefaceOrDefault();
    const skc::FontFace* face = typeface->fontFace();
    if (!face) {
        *metrics = SkFontMetrics{};
        return 0;
    }
    const Strike strike = measureStrike(*this);
    {
        skc::FontScaler scaler(*face, strike.settings);
        scaler.metrics(metrics);
    }
    if (strike.toSource != 1) {
        const float s = strike.toSource;
        for (SkScalar* field :
             {&metrics->fTop, &metrics->fAscent, &metrics->fDescent, &metrics->fBottom, &metrics->fLeading,
              &metrics->fAvgCharWidth, &metrics->fMaxCharWidth, &metrics->fXMin, &metrics->fXMax,
              &metrics->fXHeight, &metrics->fCapHeight, &metrics->fUnderlineThickness,
              &metrics->fUnderlinePosition, &metrics->fStrikeoutThickness, &metrics->fStrikeoutPosition}) {
            *field *= s;
        }
    }
    return metrics->fDescent - metrics->fAscent + metrics->fLeading;
}
