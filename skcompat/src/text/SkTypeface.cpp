#include "include/core/SkTypeface.h"

#include "include/core/SkData.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkStream.h"
#include "src/text/FontFace.h"

#include FT_TRUETYPE_TABLES_H

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

SkTypefaceID nextUniqueID() {
    static std::atomic<SkTypefaceID> next{1};
    return next++;
}

} // namespace

SkTypeface::SkTypeface(std::unique_ptr<skc::FontFace> face, const SkString& familyName,
                       const SkFontStyle& style)
    : fFace(std::move(face)), fFamilyName(familyName), fStyle(style), fUniqueID(nextUniqueID()) {}

SkTypeface::~SkTypeface() = default;

bool SkTypeface::Equal(const SkTypeface* facea, const SkTypeface* faceb) {
    if (facea == faceb) {
        return true;
    }
    return facea && faceb && facea->uniqueID() == faceb->uniqueID();
}

sk_sp<SkTypeface> SkTypeface::MakeDefault() {
    static const sk_sp<SkTypeface> typeface = [] {
        sk_sp<SkTypeface> found = SkFontMgr::RefDefault()->matchFamilyStyle("Lato", SkFontStyle::Normal());
        if (!found) {
            found = SkFontMgr::RefDefault()->makeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf");
        }
        if (!found) {
            spdlog::error("Default typeface Lato Regular not found; text has no glyphs");
            found = MakeEmpty();
        }
        return found;
    }();
    return typeface;
}

sk_sp<SkTypeface> SkTypeface::MakeEmpty() {
    static const sk_sp<SkTypeface> empty(new SkTypeface(nullptr, SkString(), SkFontStyle()));
    return empty;
}

sk_sp<SkTypeface> SkTypeface::MakeFromName(const char familyName[], SkFontStyle fontStyle) {
    return SkFontMgr::RefDefault()->legacyMakeTypeface(familyName, fontStyle);
}

sk_sp<SkTypeface> SkTypeface::MakeFromFile(const char path[], int index) {
    return SkFontMgr::RefDefault()->makeFromFile(path, index);
}

sk_sp<SkTypeface> SkTypeface::makeClone(const SkFontArguments& arguments) const {
    if (!fFace) {
        return sk_ref_sp(this);
    }
    // Axes the arguments leave out keep this typeface's position.
    auto face = skc::FontFace::Make(fFace->data(), fFace->index(), arguments.getVariationDesignPosition(),
                                    &fFace->position());
    if (!face) {
        return nullptr;
    }
    return sk_sp<SkTypeface>(new SkTypeface(std::move(face), fFamilyName, fStyle));
}

int SkTypeface::getVariationDesignPosition(SkFontArguments::VariationPosition::Coordinate coordinates[],
                                           int coordinateCount) const {
    if (!fFace) {
        return 0;
    }
    const auto& position = fFace->position();
    const int count = static_cast<int>(position.size());
    if (coordinates && coordinateCount >= count) {
        std::copy(position.begin(), position.end(), coordinates);
    }
    return count;
}

int SkTypeface::getVariationDesignParameters(SkFontParameters::Variation::Axis parameters[],
                                             int parameterCount) const {
    if (!fFace) {
        return 0;
    }
    const auto& axes = fFace->axes();
    const int count = static_cast<int>(axes.size());
    if (parameters && parameterCount >= count) {
        std::copy(axes.begin(), axes.end(), parameters);
    }
    return count;
}

SkGlyphID SkTypeface::unicharToGlyph(SkUnichar unichar) const {
    SkGlyphID glyph = 0;
    this->unicharsToGlyphs(&unichar, 1, &glyph);
    return glyph;
}

void SkTypeface::unicharsToGlyphs(const SkUnichar unichars[], int count, SkGlyphID glyphs[]) const {
    if (count <= 0) {
        return;
    }
    if (!fFace) {
        std::fill(glyphs, glyphs + count, SkGlyphID(0));
        return;
    }
    auto lock = fFace->lock();
    FT_Face face = fFace->face();
    for (int i = 0; i < count; ++i) {
        glyphs[i] = unichars[i] < 0
                        ? 0
                        : static_cast<SkGlyphID>(FT_Get_Char_Index(face, static_cast<FT_ULong>(unichars[i])));
    }
}

int SkTypeface::countGlyphs() const {
    return fFace ? fFace->glyphCount() : 0;
}

int SkTypeface::getUnitsPerEm() const {
    return fFace ? fFace->unitsPerEm() : 0;
}

void SkTypeface::getGlyphToUnicodeMap(SkUnichar* glyphToUnicode) const {
    const int glyphCount = countGlyphs();
    std::fill(glyphToUnicode, glyphToUnicode + glyphCount, SkUnichar(0));
    if (!fFace) {
        return;
    }
    auto lock = fFace->lock();
    FT_Face face = fFace->face();
    FT_UInt glyph = 0;
    FT_ULong character = FT_Get_First_Char(face, &glyph);
    while (glyph) {
        // The first character that maps to a glyph names it.
        if (glyph < static_cast<FT_UInt>(glyphCount) && glyphToUnicode[glyph] == 0) {
            glyphToUnicode[glyph] = static_cast<SkUnichar>(character);
        }
        character = FT_Get_Next_Char(face, character, &glyph);
    }
}

int SkTypeface::countTables() const {
    return this->getTableTags(nullptr);
}

int SkTypeface::getTableTags(SkFontTableTag tags[]) const {
    if (!fFace) {
        return 0;
    }
    auto lock = fFace->lock();
    FT_ULong count = 0;
    if (FT_Sfnt_Table_Info(fFace->face(), 0, nullptr, &count) != 0) {
        return 0;
    }
    if (tags) {
        for (FT_ULong i = 0; i < count; ++i) {
            FT_ULong tag = 0;
            FT_ULong length = 0;
            if (FT_Sfnt_Table_Info(fFace->face(), static_cast<FT_UInt>(i), &tag, &length) != 0) {
                return 0;
            }
            tags[i] = static_cast<SkFontTableTag>(tag);
        }
    }
    return static_cast<int>(count);
}

size_t SkTypeface::getTableSize(SkFontTableTag tag) const {
    return this->getTableData(tag, 0, ~size_t(0), nullptr);
}

size_t SkTypeface::getTableData(SkFontTableTag tag, size_t offset, size_t length, void* data) const {
    if (!fFace) {
        return 0;
    }
    auto lock = fFace->lock();
    FT_ULong tableLength = 0;
    if (FT_Load_Sfnt_Table(fFace->face(), tag, 0, nullptr, &tableLength) != 0 || offset > tableLength) {
        return 0;
    }
    FT_ULong size = std::min<FT_ULong>(length, tableLength - offset);
    if (data && size > 0 &&
        FT_Load_Sfnt_Table(fFace->face(), tag, static_cast<FT_Long>(offset), static_cast<FT_Byte*>(data),
                           &size) != 0) {
        return 0;
    }
    return size;
}

void SkTypeface::getFamilyName(SkString* name) const {
    *name = fFamilyName;
}

std::unique_ptr<SkStreamAsset> SkTypeface::openStream(int* ttcIndex) const {
    // The collection index only: the upper half of a face index picks a named instance,
    // whose position the typeface's own variation coordinates already give.
    if (ttcIndex) {
        *ttcIndex = fFace ? (fFace->index() & 0xFFFF) : 0;
    }
    if (!fFace) {
        return nullptr;
    }
    return SkMemoryStream::Make(fFace->data());
}

SkRect SkTypeface::getBounds() const {
    if (!fFace) {
        return SkRect::MakeEmpty();
    }
    auto lock = fFace->lock();
    FT_Face face = fFace->face();
    const float upem = static_cast<float>(face->units_per_EM);
    if (!(upem > 0)) {
        return SkRect::MakeEmpty();
    }
    return SkRect::MakeLTRB(face->bbox.xMin / upem, -face->bbox.yMax / upem, face->bbox.xMax / upem,
                            -face->bbox.yMin / upem);
}
