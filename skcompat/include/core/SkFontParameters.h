#pragma once

#include "include/core/SkFontTypes.h"
#include "include/core/SkTypes.h"

struct SkFontParameters {
    struct Variation {
        // One variation axis of a font: its tag and range, in design units.
        struct Axis {
            constexpr Axis() : tag(0), min(0), def(0), max(0), flags(0) {}
            constexpr Axis(SkFourByteTag tag, float min, float def, float max, bool hidden)
                : tag(tag), min(min), def(def), max(max), flags(hidden ? HIDDEN : 0) {}

            SkFourByteTag tag;
            float min;
            float def;
            float max;

            bool isHidden() const { return flags & HIDDEN; }
            void setHidden(bool hidden) { flags = hidden ? (flags | HIDDEN) : (flags & ~HIDDEN); }

        private:
            static constexpr uint16_t HIDDEN = 0x0001;
            uint16_t flags;
        };
    };
};
