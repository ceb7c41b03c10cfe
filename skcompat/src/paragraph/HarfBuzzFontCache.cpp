#include "src/paragraph/HarfBuzzFontCache.h"

#include "include/core/SkRect.h"
#include "include/core/SkTypeface.h"
#include "src/text/FontFace.h"

#include <hb-ot.h>

#include <cmath>
#include <vector>

namespace skc {

namespace {

hb_position_t toHarfBuzz(float value) {
    return static_cast<hb_position_t>(std::floor(value * 65536.0f + 0.5f));
}

} // namespace

HarfBuzzFont::HarfBuzzFont(const SkFont& font, hb_face_t* face, const FontFace& fontFace) : fFont(font) {
    hb_font_t* parent = hb_font_create(face);
    hb_ot_font_set_funcs(parent);
    std::vector<hb_variation_t> variations;
    for (const auto& coordinate : fontFace.position()) {
        variations.push_back({coordinate.axis, coordinate.value});
    }
    if (!variations.empty()) {
        hb_font_set_variations(parent, variations.data(), static_cast<unsigned>(variations.size()));
    }
    // Whatever the sub font does not answer (glyph lookup, layout tables) comes from the parent.
    fHbFont = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    hb_font_set_funcs(fHbFont, Funcs(), this, nullptr);
    const int scale = static_cast<int>(toHarfBuzz(font.getSize()));
    hb_font_set_scale(fHbFont, scale, scale);
    fUnit = scale != 0 ? static_cast<double>(font.getSize()) / scale : 0.0;
}

HarfBuzzFont::~HarfBuzzFont() {
    hb_font_destroy(fHbFont);
}

hb_font_funcs_t* HarfBuzzFont::Funcs() {
    static hb_font_funcs_t* const funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(made, hAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advances_func(made, hAdvances, nullptr, nullptr);
        hb_font_funcs_set_glyph_extents_func(made, extents, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

hb_position_t HarfBuzzFont::advanceOf(SkGlyphID glyph) {
    const auto found = fAdvances.find(glyph);
    if (found != fAdvances.end()) {
        return found->second;
    }
    SkScalar width = 0;
    fFont.getWidths(&glyph, 1, &width);
    return fAdvances[glyph] = toHarfBuzz(width);
}

hb_position_t HarfBuzzFont::hAdvance(hb_font_t*, void* data, hb_codepoint_t glyph, void*) {
    auto* self = static_cast<HarfBuzzFont*>(data);
    std::lock_guard lock(self->fMutex);
    return self->advanceOf(static_cast<SkGlyphID>(glyph));
}

void HarfBuzzFont::hAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyphs,
                             unsigned glyphStride, hb_position_t* advances, unsigned advanceStride, void*) {
    auto* self = static_cast<HarfBuzzFont*>(data);
    std::lock_guard lock(self->fMutex);
    for (unsigned i = 0; i < count; ++i) {
        *advances = self->advanceOf(static_cast<SkGlyphID>(*glyphs));
        glyphs = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyphs) + glyphStride);
        advances = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advances) + advanceStride);
    }
}

hb_bool_t HarfBuzzFont::extents(hb_font_t*, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* extents,
                                void*) {
    auto* self = static_cast<HarfBuzzFont*>(data);
    std::lock_guard lock(self->fMutex);
    const auto found = self->fExtents.find(static_cast<SkGlyphID>(glyph));
    if (found != self->fExtents.end()) {
        *extents = found->second;
        return true;
    }
    const SkGlyphID id = static_cast<SkGlyphID>(glyph);
    SkRect bounds = SkRect::MakeEmpty();
    self->fFont.getWidths(&id, 1, nullptr, &bounds);
    // HarfBuzz's y grows upwards.
    *extents = {toHarfBuzz(bounds.fLeft), toHarfBuzz(-bounds.fTop), toHarfBuzz(bounds.width()),
                toHarfBuzz(-bounds.height())};
    self->fExtents[id] = *extents;
    return true;
}

HarfBuzzFontCache& HarfBuzzFontCache::Get() {
    static HarfBuzzFontCache* const cache = new HarfBuzzFontCache();
    return *cache;
}

hb_face_t* HarfBuzzFontCache::face(const FontFace& fontFace) {
    const auto key = std::make_pair(static_cast<const void*>(fontFace.data().get()), fontFace.index());
    const auto found = fFaces.find(key);
    if (found != fFaces.end()) {
        fFaceOrder.remove(key);
        fFaceOrder.push_front(key);
        return found->second;
    }
    const sk_sp<SkData>& data = fontFace.data();
    hb_blob_t* blob = hb_blob_create(
        static_cast<const char*>(data->data()), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY,
        new sk_sp<SkData>(data), [](void* held) { delete static_cast<sk_sp<SkData>*>(held); });
    hb_face_t* made = hb_face_create(blob, static_cast<unsigned>(fontFace.index()));
    hb_blob_destroy(blob);
    fFaces.emplace(key, made);
    fFaceOrder.push_front(key);
    if (fFaceOrder.size() > kMaxFaces) {
        // Fonts made from an evicted face keep their own reference to it.
        hb_face_destroy(fFaces[fFaceOrder.back()]);
        fFaces.erase(fFaceOrder.back());
        fFaceOrder.pop_back();
    }
    return made;
}

std::shared_ptr<HarfBuzzFont> HarfBuzzFontCache::font(const SkFont& font) {
    const SkTypeface* typeface = font.getTypeface();
    const FontFace* fontFace = typeface ? typeface->fontFace() : nullptr;
    if (!fontFace) {
        return nullptr;
    }
    const FontKey key{typeface->uniqueID(), font.getSize(), font.getScaleX(), font.getSkewX(),
                      font.isEmbolden()};
    std::lock_guard lock(fMutex);
    const auto found = fFonts.find(key);
    if (found != fFonts.end()) {
        fFontOrder.splice(fFontOrder.begin(), fFontOrder, found->second.second);
        return found->second.first;
    }
    auto made = std::make_shared<HarfBuzzFont>(font, face(*fontFace), *fontFace);
    fFontOrder.push_front(key);
    fFonts.emplace(key, std::make_pair(made, fFontOrder.begin()));
    if (fFontOrder.size() > kMaxFonts) {
        fFonts.erase(fFontOrder.back());
        fFontOrder.pop_back();
    }
    return made;
}

} // namespace skc
