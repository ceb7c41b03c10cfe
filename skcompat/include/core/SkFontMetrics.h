#pragma once

#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

// Measurements of a font at its size; y grows downwards, so ascent and top are negative.
struct SK_API SkFontMetrics {
    bool operator==(const SkFontMetrics& that) const {
        return fFlags == that.fFlags && fTop == that.fTop && fAscent == that.fAscent &&
               fDescent == that.fDescent && fBottom == that.fBottom && fLeading == that.fLeading &&
               fAvgCharWidth == that.fAvgCharWidth && fMaxCharWidth == that.fMaxCharWidth &&
               fXMin == that.fXMin && fXMax == that.fXMax && fXHeight == that.fXHeight &&
               fCapHeight == that.fCapHeight && fUnderlineThickness == that.fUnderlineThickness &&
               fUnderlinePosition == that.fUnderlinePosition &&
               fStrikeoutThickness == that.fStrikeoutThickness &&
               fStrikeoutPosition == that.fStrikeoutPosition;
    }

    enum FontMetricsFlags {
        kUnderlineThicknessIsValid_Flag = 1 << 0,
        kUnderlinePositionIsValid_Flag = 1 << 1,
        kStrikeoutThicknessIsValid_Flag = 1 << 2,
        kStrikeoutPositionIsValid_Flag = 1 << 3,
        kBoundsInvalid_Flag = 1 << 4,
    };

    uint32_t fFlags;
    SkScalar fTop;
    SkScalar fAscent;
    SkScalar fDescent;
    SkScalar fBottom;
    SkScalar fLeading;
    SkScalar fAvgCharWidth;
    SkScalar fMaxCharWidth;
    SkScalar fXMin;
    SkScalar fXMax;
    SkScalar fXHeight;
    SkScalar fCapHeight;
    SkScalar fUnderlineThickness;
    SkScalar fUnderlinePosition;
    SkScalar fStrikeoutThickness;
    SkScalar fStrikeoutPosition;

    bool hasUnderlineThickness(SkScalar* thickness) const {
        return readIf(kUnderlineThicknessIsValid_Flag, fUnderlineThickness, thickness);
    }
    bool hasUnderlinePosition(SkScalar* position) const {
        return readIf(kUnderlinePositionIsValid_Flag, fUnderlinePosition, position);
    }
    bool hasStrikeoutThickness(SkScalar* thickness) const {
        return readIf(kStrikeoutThicknessIsValid_Flag, fStrikeoutThickness, thickness);
    }
    bool hasStrikeoutPosition(SkScalar* position) const {
        return readIf(kStrikeoutPositionIsValid_Flag, fStrikeoutPosition, position);
    }
    bool hasBounds() const { return !(fFlags & kBoundsInvalid_Flag); }

private:
    bool readIf(uint32_t flag, SkScalar value, SkScalar* out) const {
        if (fFlags & flag) {
            *out = value;
            return true;
        }
        return false;
    }
};
