#include "include/core/SkBlendMode.h"

const char* SkBlendMode_Name(SkBlendMode bm) {
    static constexpr const char* kNames[kSkBlendModeCount] = {
        "Clear",      "Src",       "Dst",        "SrcOver",   "DstOver",    "SrcIn",
        "DstIn",      "SrcOut",    "DstOut",     "SrcATop",   "DstATop",    "Xor",
        "Plus",       "Modulate",  "Screen",     "Overlay",   "Darken",     "Lighten",
        "ColorDodge", "ColorBurn", "HardLight",  "SoftLight", "Difference", "Exclusion",
        "Multiply",   "Hue",       "Saturation", "Color",     "Luminosity",
    };
    const auto index = static_cast<unsigned>(bm);
    return index < static_cast<unsigned>(kSkBlendModeCount) ? kNames[index] : "Unknown";
}
