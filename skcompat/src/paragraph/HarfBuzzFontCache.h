#pragma once

#include "include/core/SkData.h"
#include "include/core/SkFont.h"
#include "include/core/SkTypes.h"

#include <hb.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace skc {

class FontFace;

// A HarfBuzz font for one SkFont: the typeface's face at its variation position, scaled so that
// one HarfBuzz unit is 1/65536 of a pixel, taking glyph advances and extents from the SkFont.
// Advances and extents are remembered, so each glyph is measured once.
class HarfBuzzFont {
public:
    HarfBuzzFont(const SkFont& font, hb_face_t* face, const FontFace& fontFace);
    ~HarfBuzzFont();
    HarfBuzzFont(const HarfBuzzFont&) = delete;
    HarfBuzzFont& operator=(const HarfBuzzFont&) = delete;

    hb_font_t* font() const { return fHbFont; }
    // Pixels per HarfBuzz unit.
    double unit() const { return fUnit; }

private:
    static hb_position_t hAdvance(hb_font_t*, void* data, hb_codepoint_t glyph, void*);
    static void hAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyphs,
                          unsigned glyphStride, hb_position_t* advances, unsigned advanceStride, void*);
    static hb_bool_t extents(hb_font_t*, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* extents,
                             void*);
    static hb_font_funcs_t* Funcs();

    hb_position_t advanceOf(SkGlyphID glyph);

    SkFont fFont;
    hb_font_t* fHbFont = nullptr;
    double fUnit = 0;
    std::mutex fMutex;
    std::unordered_map<SkGlyphID, hb_position_t> fAdvances;
    std::unordered_map<SkGlyphID, hb_glyph_extents_t> fExtents;
};

// The HarfBuzz faces and fonts made so far, the least recently used dropped past a bound.
class HarfBuzzFontCache {
public:
    static HarfBuzzFontCache& Get();

    // Null for a font whose typeface has no font data.
    std::shared_ptr<HarfBuzzFont> font(const SkFont& font);

private:
    using FontKey = std::tuple<uint32_t, float, float, float, bool>;
    static constexpr size_t kMaxFonts = 256;
    static constexpr size_t kMaxFaces = 64;

    hb_face_t* face(const FontFace& fontFace);

    std::mutex fMutex;
    std::list<FontKey> fFontOrder;
    std::map<FontKey, std::pair<std::shared_ptr<HarfBuzzFont>, std::list<FontKey>::iterator>> fFonts;
    std::map<std::pair<const void*, int>, hb_face_t*> fFaces;
    std::list<std::pair<const void*, int>> fFaceOrder;
};

} // namespace skc
