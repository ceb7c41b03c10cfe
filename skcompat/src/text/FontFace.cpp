#include "src/text/FontFace.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace skc {

namespace {

constexpr float kFixedOne = 65536.0f;

SkFontStyle styleOf(FT_Face face) {
    int weight =
        (face->style_flags & FT_STYLE_FLAG_BOLD) ? SkFontStyle::kBold_Weight : SkFontStyle::kNormal_Weight;
    int width = SkFontStyle::kNormal_Width;
    SkFontStyle::Slant slant =
        (face->style_flags & FT_STYLE_FLAG_ITALIC) ? SkFontStyle::kItalic_Slant : SkFontStyle::kUpright_Slant;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        weight = os2->usWeightClass;
        width = os2->usWidthClass;
        // fsSelection bit 9: oblique.
        if (os2->fsSelection & (1u << 9)) {
            slant = SkFontStyle::kOblique_Slant;
        }
    }
    return SkFontStyle(weight, width, slant);
}

std::vector<FontFace::Axis> readAxes(FT_Library library, FT_Face face) {
    std::vector<FontFace::Axis> axes;
    if (!FT_HAS_MULTIPLE_MASTERS(face)) {
        return axes;
    }
    FT_MM_Var* variations = nullptr;
    if (FT_Get_MM_Var(face, &variations) != 0) {
        return axes;
    }
    for (FT_UInt i = 0; i < variations->num_axis; ++i) {
        const FT_Var_Axis& axis = variations->axis[i];
        FT_UInt flags = 0;
        FT_Get_Var_Axis_Flags(variations, i, &flags);
        axes.emplace_back(static_cast<SkFourByteTag>(axis.tag), axis.minimum / kFixedOne,
                          axis.def / kFixedOne, axis.maximum / kFixedOne,
                          (flags & FT_VAR_AXIS_FLAG_HIDDEN) != 0);
    }
    FT_Done_MM_Var(library, variations);
    return axes;
}

std::vector<FontFace::Coordinate> readPosition(FT_Face face, const std::vector<FontFace::Axis>& axes) {
    std::vector<FontFace::Coordinate> position;
    if (axes.empty()) {
        return position;
    }
    std::vector<FT_Fixed> values(axes.size());
    if (FT_Get_Var_Design_Coordinates(face, static_cast<FT_UInt>(values.size()), values.data()) != 0) {
        return position;
    }
    for (size_t i = 0; i < axes.size(); ++i) {
        position.push_back({axes[i].tag, values[i] / kFixedOne});
    }
    return position;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Make(sk_sp<SkData> data, int index,
                                         const SkFontArguments::VariationPosition& position,
                                         const std::vector<Coordinate>* base) {
    if (!data || data->size() == 0 || index < 0) {
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace());
    if (FT_Init_FreeType(&font->fLibrary) != 0) {
        font->fLibrary = nullptr;
        return nullptr;
    }
    if (FT_New_Memory_Face(font->fLibrary, data->bytes(), static_cast<FT_Long>(data->size()), index,
                           &font->fFace) != 0) {
        font->fFace = nullptr;
        return nullptr;
    }
    FT_Face face = font->fFace;
    if (!FT_IS_SCALABLE(face)) {
        return nullptr;
    }
    font->fData = std::move(data);
    font->fIndex = index;
    font->fGlyphCount = static_cast<int>(face->num_glyphs);
    font->fUnitsPerEm = face->units_per_EM;
    font->fFamilyName.set(face->family_name ? face->family_name : "");
    font->fStyle = styleOf(face);
    font->fAxes = readAxes(font->fLibrary, face);

    if (!font->fAxes.empty() && (position.coordinateCount > 0 || base)) {
        const std::vector<Coordinate> current = base ? *base : readPosition(face, font->fAxes);
        std::vector<FT_Fixed> values(font->fAxes.size());
        for (size_t i = 0; i < font->fAxes.size(); ++i) {
            const Axis& axis = font->fAxes[i];
            float value = i < current.size() ? current[i].value : axis.def;
            for (int j = position.coordinateCount; j-- > 0;) {
                if (position.coordinates[j].axis == axis.tag) {
                    // Pinned as skia pins, which takes NaN to the minimum.
                    value = std::max(axis.min, std::min(position.coordinates[j].value, axis.max));
                    break;
                }
            }
            values[i] = static_cast<FT_Fixed>(value * kFixedOne);
        }
        if (FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(values.size()), values.data()) != 0) {
            return nullptr;
        }
    }
    font->fPosition = readPosition(face, font->fAxes);
    return font;
}

FontFace::~FontFace() {
    if (fFace) {
        FT_Done_Face(fFace);
    }
    if (fLibrary) {
        FT_Done_FreeType(fLibrary);
    }
}

} // namespace skc
