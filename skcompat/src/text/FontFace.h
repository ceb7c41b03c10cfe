#pragma once

#include "include/core/SkData.h"
#include "include/core/SkFontArguments.h"
#include "include/core/SkFontParameters.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "src/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <vector>

namespace skc {

// A FreeType face over font bytes held in memory, placed at one variation position. FreeType
// faces are not thread-safe, so all use of face() happens under lock(); each face has a
// FreeType library of its own, so different faces never wait for each other.
class FontFace {
public:
    using Coordinate = SkFontArguments::VariationPosition::Coordinate;
    using Axis = SkFontParameters::Variation::Axis;

    // Opens face `index` of the data. Axes named in `position` take its values (the last
    // coordinate of a tag wins, pinned to the axis range); the others keep `base` when given,
    // else the face's own position. Null when the data holds no scalable face at that index.
    static std::unique_ptr<FontFace> Make(sk_sp<SkData> data, int index,
                                          const SkFontArguments::VariationPosition& position,
                                          const std::vector<Coordinate>* base = nullptr);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(fMutex); }
    // Only while holding lock().
    FT_Face face() const { return fFace; }
    GlyphCache& cache() const { return fCache; }

    const sk_sp<SkData>& data() const { return fData; }
    int index() const { return fIndex; }
    int glyphCount() const { return fGlyphCount; }
    int unitsPerEm() const { return fUnitsPerEm; }
    const SkString& familyName() const { return fFamilyName; }
    // Weight, width and slant as the face's OS/2 table and style flags give them.
    SkFontStyle style() const { return fStyle; }
    const std::vector<Axis>& axes() const { return fAxes; }
    const std::vector<Coordinate>& position() const { return fPosition; }
    bool isVariable() const { return !fAxes.empty(); }

private:
    FontFace() = default;

    FT_Library fLibrary = nullptr;
    FT_Face fFace = nullptr;
    sk_sp<SkData> fData;
    int fIndex = 0;
    int fGlyphCount = 0;
    int fUnitsPerEm = 0;
    SkString fFamilyName;
    SkFontStyle fStyle;
    std::vector<Axis> fAxes;
    std::vector<Coordinate> fPosition;
    mutable GlyphCache fCache;
    mutable std::mutex fMutex;
};

} // namespace skc
