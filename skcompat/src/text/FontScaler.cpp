#include "src/text/FontScaler.h"

#include "include/core/SkPath.h"
#include "include/core/SkStrokeRec.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <limits>

namespace skc {

namespace {

constexpr float kFixedOne = 65536.0f;
// Synthetic bold stroke width as a fraction of the text size, from small to large text.
constexpr float kFakeBoldSizes[] = {9, 36};
constexpr float kFakeBoldScales[] = {1.0f / 24, 1.0f / 32};

FT_Fixed toFixed(float value) {
    return static_cast<FT_Fixed>(value * kFixedOne);
}
FT_F26Dot6 toDot6(float value) {
    return static_cast<FT_F26Dot6>(toFixed(value) >> 10);
}
float dot6ToFloat(FT_Pos value) {
    return static_cast<float>(value) * 0.015625f;
}

// Turns FreeType outline segments into path verbs; contours start only once they draw
// something, and segments that stay on the current point are dropped.
struct PathSink {
    SkPath* path;
    bool started = false;
    FT_Vector current{0, 0};

    void goingTo(const FT_Vector* point) {
        if (!started) {
            started = true;
            path->moveTo(dot6ToFloat(current.x), -dot6ToFloat(current.y));
        }
        current = *point;
    }
    bool currentIsNot(const FT_Vector* point) const { return current.x != point->x || current.y != point->y; }

    static int move(const FT_Vector* point, void* context) {
        auto& self = *static_cast<PathSink*>(context);
        if (self.started) {
            self.path->close();
            self.started = false;
        }
        self.current = *point;
        return 0;
    }
    static int line(const FT_Vector* point, void* context) {
        auto& self = *static_cast<PathSink*>(context);
        if (self.currentIsNot(point)) {
            self.goingTo(point);
            self.path->lineTo(dot6ToFloat(point->x), -dot6ToFloat(point->y));
        }
        return 0;
    }
    static int quad(const FT_Vector* control, const FT_Vector* point, void* context) {
        auto& self = *static_cast<PathSink*>(context);
        if (self.currentIsNot(control) || self.currentIsNot(point)) {
            self.goingTo(point);
            self.path->quadTo(dot6ToFloat(control->x), -dot6ToFloat(control->y), dot6ToFloat(point->x),
                              -dot6ToFloat(point->y));
        }
        return 0;
    }
    static int cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* point,
                     void* context) {
        auto& self = *static_cast<PathSink*>(context);
        if (self.currentIsNot(control1) || self.currentIsNot(control2) || self.currentIsNot(point)) {
            self.goingTo(point);
            self.path->cubicTo(dot6ToFloat(control1->x), -dot6ToFloat(control1->y), dot6ToFloat(control2->x),
                               -dot6ToFloat(control2->y), dot6ToFloat(point->x), -dot6ToFloat(point->y));
        }
        return 0;
    }
};

} // namespace

FontScaler::FontScaler(const FontFace& face, const ScalerSettings& settings)
    : fFont(face), fLock(face.lock()), fFace(face.face()), fSettings(settings),
      fStrike(face.cache().strike(settings)) {
    // The text matrix [size*scaleX, size*skewX; 0, size] splits into a scale FreeType sizes
    // the face by and a remainder it applies as a transform.
    fScaleX = std::fabs(settings.size * settings.scaleX);
    fScaleY = settings.size;
    fRemainingScaleX = settings.scaleX < 0 ? -1.0f : 1.0f;
    fValid = fScaleX > 0 && fScaleY > 0 && std::isfinite(fScaleX) && std::isfinite(fScaleY) &&
             toDot6(fScaleX) > 0 && toDot6(fScaleY) > 0;

    fLinear = settings.linearMetrics;
    int flags = FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
    switch (settings.hinting) {
    case SkFontHinting::kNone:
        flags |= FT_LOAD_NO_HINTING;
        fLinear = true;
        break;
    case SkFontHinting::kSlight:
        // Light hinting moves points only vertically, so advances stay linear.
        flags |= FT_LOAD_TARGET_LIGHT;
        fLinear = true;
        break;
    case SkFontHinting::kNormal:
    case SkFontHinting::kFull:
        flags |= FT_LOAD_TARGET_NORMAL;
        break;
    }
    if (settings.forceAutoHinting) {
        flags |= FT_LOAD_FORCE_AUTOHINT;
    }
    if (!settings.embeddedBitmaps) {
        flags |= FT_LOAD_NO_BITMAP;
    }
    fLoadFlags = flags;
}

bool FontScaler::ready() {
    if (!fValid || fSized) {
        return fValid;
    }
    if (FT_Set_Char_Size(fFace, toDot6(fScaleX), toDot6(fScaleY), 72, 72) != 0) {
        fValid = false;
        return false;
    }
    FT_Matrix remaining{toFixed(fRemainingScaleX), toFixed(-fSettings.skewX), 0, toFixed(1.0f)};
    FT_Set_Transform(fFace, &remaining, nullptr);
    fSized = true;
    return true;
}

const GlyphMetrics& FontScaler::measured(SkGlyphID glyph) {
    auto found = fStrike.glyphs.find(glyph);
    if (found == fStrike.glyphs.end()) {
        found = fStrike.glyphs.emplace(glyph, measure(glyph)).first;
    }
    return found->second;
}

float FontScaler::advance(SkGlyphID glyph) {
    return measured(glyph).advance;
}

SkRect FontScaler::bounds(SkGlyphID glyph) {
    return measured(glyph).bounds;
}

bool FontScaler::load(SkGlyphID glyph, int flags) {
    return ready() && FT_Load_Glyph(fFace, glyph, flags) == 0;
}

void FontScaler::embolden(SkPath* path) const {
    const float size = fScaleY;
    float scale = kFakeBoldScales[0];
    if (size >= kFakeBoldSizes[1]) {
        scale = kFakeBoldScales[1];
    } else if (size > kFakeBoldSizes[0]) {
        const float t = (size - kFakeBoldSizes[0]) / (kFakeBoldSizes[1] - kFakeBoldSizes[0]);
        scale = kFakeBoldScales[0] + t * (kFakeBoldScales[1] - kFakeBoldScales[0]);
    }
    SkStrokeRec stroke(SkStrokeRec::kFill_InitStyle);
    stroke.setStrokeStyle(size * scale, true);
    stroke.setStrokeParams(SkPaint::kButt_Cap, SkPaint::kMiter_Join, 4);
    SkPath bold;
    if (stroke.applyToPath(&bold, *path)) {
        *path = bold;
    }
}

GlyphMetrics FontScaler::measure(SkGlyphID glyph) {
    GlyphMetrics metrics;
    if (!load(glyph, fLoadFlags)) {
        return metrics;
    }
    if (fLinear) {
        metrics.advance =
            fRemainingScaleX * (static_cast<float>(fFace->glyph->linearHoriAdvance) * (1.0f / kFixedOne));
    } else {
        metrics.advance = dot6ToFloat(fFace->glyph->advance.x);
    }
    if (fSettings.embolden) {
        SkPath bold;
        if (outline(glyph, &bold) && !bold.isEmpty()) {
            embolden(&bold);
            metrics.bounds = SkRect::Make(bold.getBounds().roundOut());
        }
        return metrics;
    }
    if (fFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE || fFace->glyph->outline.n_contours <= 0) {
        return metrics;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&fFace->glyph->outline, &box);
    const FT_Pos left = box.xMin >> 6;
    const FT_Pos bottom = box.yMin >> 6;
    const FT_Pos right = (box.xMax + 63) >> 6;
    const FT_Pos top = (box.yMax + 63) >> 6;
    constexpr FT_Pos kLimit = std::numeric_limits<int16_t>::max();
    if (right - left > kLimit || top - bottom > kLimit || std::labs(left) > kLimit ||
        std::labs(top) > kLimit) {
        return metrics;
    }
    metrics.bounds = SkRect::MakeLTRB(static_cast<float>(left), static_cast<float>(-top),
                                      static_cast<float>(right), static_cast<float>(-bottom));
    return metrics;
}

bool FontScaler::path(SkGlyphID glyph, SkPath* path) {
    auto found = fStrike.paths.find(glyph);
    if (found == fStrike.paths.end()) {
        std::optional<SkPath> made;
        SkPath outlined;
        if (outline(glyph, &outlined)) {
            if (fSettings.embolden && !outlined.isEmpty()) {
                embolden(&outlined);
            }
            made = std::move(outlined);
        }
        found = fStrike.paths.emplace(glyph, std::move(made)).first;
    }
    if (!found->second) {
        path->reset();
        return false;
    }
    *path = *found->second;
    return true;
}

bool FontScaler::outline(SkGlyphID glyph, SkPath* path) {
    path->reset();
    if (!load(glyph, (fLoadFlags | FT_LOAD_NO_BITMAP) & ~FT_LOAD_RENDER) ||
        fFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Outline_Funcs funcs{&PathSink::move, &PathSink::line, &PathSink::quad, &PathSink::cubic, 0, 0};
    PathSink sink{path};
    if (FT_Outline_Decompose(&fFace->glyph->outline, &funcs, &sink) != 0) {
        path->reset();
        return false;
    }
    if (sink.started) {
        path->close();
    }
    return true;
}

bool FontScaler::boxForLetter(char letter, FT_BBox* box) {
    const FT_UInt glyph = FT_Get_Char_Index(fFace, static_cast<FT_ULong>(letter));
    if (!glyph || !load(static_cast<SkGlyphID>(glyph), fLoadFlags)) {
        return false;
    }
    FT_Outline_Get_CBox(&fFace->glyph->outline, box);
    return true;
}

void FontScaler::metrics(SkFontMetrics* metrics) {
    if (!fStrike.fontMetrics) {
        fStrike.fontMetrics = measureFont();
    }
    *metrics = *fStrike.fontMetrics;
}

SkFontMetrics FontScaler::measureFont() {
    SkFontMetrics storage{};
    SkFontMetrics* metrics = &storage;
    if (!ready()) {
        return storage;
    }
    const float upem = static_cast<float>(fFace->units_per_EM ? fFace->units_per_EM : fFont.unitsPerEm());
    if (!(upem > 0)) {
        return storage;
    }
    float xHeight = 0;
    float capHeight = 0;
    float avgCharWidth = 0;
    float strikeoutThickness = 0;
    float strikeoutPosition = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(fFace, FT_SFNT_OS2));
    if (os2) {
        xHeight = static_cast<float>(os2->sxHeight) / upem * fScaleY;
        avgCharWidth = static_cast<float>(os2->xAvgCharWidth) / upem;
        strikeoutThickness = static_cast<float>(os2->yStrikeoutSize) / upem;
        strikeoutPosition = -static_cast<float>(os2->yStrikeoutPosition) / upem;
        metrics->fFlags |=
            SkFontMetrics::kStrikeoutThicknessIsValid_Flag | SkFontMetrics::kStrikeoutPositionIsValid_Flag;
        if (os2->version != 0xFFFF && os2->version >= 2) {
            capHeight = static_cast<float>(os2->sCapHeight) / upem * fScaleY;
        }
    }

    // FreeType's ascender and descender come from 'hhea' unless the font asks for its
    // typographic metrics (fsSelection bit 7).
    float ascent, descent, leading;
    if (os2 && os2->version != 0xFFFF && (os2->fsSelection & (1u << 7))) {
        ascent = -static_cast<float>(os2->sTypoAscender) / upem;
        descent = -static_cast<float>(os2->sTypoDescender) / upem;
        leading = static_cast<float>(os2->sTypoLineGap) / upem;
    } else {
        ascent = -static_cast<float>(fFace->ascender) / upem;
        descent = -static_cast<float>(fFace->descender) / upem;
        leading = static_cast<float>(fFace->height + (fFace->descender - fFace->ascender)) / upem;
    }
    const float xMin = static_cast<float>(fFace->bbox.xMin) / upem;
    const float xMax = static_cast<float>(fFace->bbox.xMax) / upem;
    const float yMin = -static_cast<float>(fFace->bbox.yMin) / upem;
    const float yMax = -static_cast<float>(fFace->bbox.yMax) / upem;
    const float underlineThickness = static_cast<float>(fFace->underline_thickness) / upem;
    const float underlinePosition =
        -static_cast<float>(fFace->underline_position + fFace->underline_thickness / 2) / upem;
    metrics->fFlags |=
        SkFontMetrics::kUnderlineThicknessIsValid_Flag | SkFontMetrics::kUnderlinePositionIsValid_Flag;

    FT_BBox box;
    if (!xHeight && boxForLetter('x', &box)) {
        xHeight = static_cast<float>(box.yMax) / 64.0f;
    }
    if (!capHeight && boxForLetter('H', &box)) {
        capHeight = static_cast<float>(box.yMax) / 64.0f;
    }
    if (!xHeight) {
        xHeight = -ascent * fScaleY;
    }
    if (!capHeight) {
        capHeight = -ascent * fScaleY;
    }
    if (leading < 0) {
        leading = 0;
    }

    metrics->fTop = yMax * fScaleY;
    metrics->fAscent = ascent * fScaleY;
    metrics->fDescent = descent * fScaleY;
    metrics->fBottom = yMin * fScaleY;
    metrics->fLeading = leading * fScaleY;
    metrics->fAvgCharWidth = avgCharWidth * fScaleY;
    metrics->fXMin = xMin * fScaleY;
    metrics->fXMax = xMax * fScaleY;
    metrics->fMaxCharWidth = metrics->fXMax - metrics->fXMin;
    metrics->fXHeight = xHeight;
    metrics->fCapHeight = capHeight;
    metrics->fUnderlineThickness = underlineThickness * fScaleY;
    metrics->fUnderlinePosition = underlinePosition * fScaleY;
    metrics->fStrikeoutThickness = strikeoutThickness * fScaleY;
    metrics->fStrikeoutPosition = strikeoutPosition * fScaleY;
    // The face's bounding box holds only for its default variation.
    if (FT_HAS_MULTIPLE_MASTERS(fFace)) {
        metrics->fFlags |= SkFontMetrics::kBoundsInvalid_Flag;
    }
    return storage;
}

} // namespace skc
