#include "core/text/PathText.h"

#include "core/text/ScalableFont.h"
#include "core/text/TypefaceLookup.h"
#include "include/utils/SkTextUtils.h"

namespace orrery {

Path MakePathFromText(const std::string& text, double size) {
    if (text.empty()) {
        return Path();
    }
    const SkFont font =
        MakeScalableFont(SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), static_cast<float>(size));
    SkPath outline;
    SkTextUtils::GetPath(text.data(), text.size(), SkTextEncoding::kUTF8, 0, 0, font, &outline);
    // Glyphs come with y growing downwards; the engine's y grows upwards.
    outline.transform(SkMatrix::Scale(1, -1), SkApplyPerspectiveClip::kYes);
    return Path(outline);
}

} // namespace orrery
