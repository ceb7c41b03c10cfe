#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"
#include "core/text/FvarTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The English names of a font's 'name' table: slot k holds name ID k for IDs 0 to 14 and name ID
// k + 1 for IDs 16 to 22.
struct TypefaceNames {
    std::array<std::string, 22> slots;
};

namespace orrery {

// (family, style) as the font registry and the text nodes know a typeface: the typographic names
// when the font has them, with the style of a variable font's named instance when it sits on one.
std::pair<std::string, std::string> typefaceFamilyAndStyle(const sk_sp<SkTypeface>& typeface);

std::pair<std::string, std::string> getFontFullName(const sk_sp<SkTypeface>& typeface);

} // namespace orrery

// The whole 'name' table, or empty when the font has none or it cannot be read in full.
std::vector<uint8_t> readNameTable(const sk_sp<SkTypeface>& typeface);

TypefaceNames readTypefaceNames(const sk_sp<SkTypeface>& typeface);

// The last English record of each name ID with a slot.
TypefaceNames typefaceNamesFromTable(const std::vector<uint8_t>& table);

// The slot of a name ID as stored in the table (big-endian), or null for IDs without one.
std::string* nameSlotForId(uint16_t storedId, TypefaceNames& names);

std::pair<std::string, std::string> familyAndStyleFromNames(const sk_sp<SkTypeface>& typeface);

// Typographic family and subfamily, falling back to the plain family and subfamily.
std::pair<std::string, std::string> familyAndStyleOf(const TypefaceNames& names);

// The style name of the named instance at the typeface's current position, or empty.
std::string namedInstanceName(const sk_sp<SkTypeface>& typeface);

// The English name of a name ID in host order, or empty when the ID has no slot.
std::string instanceSubfamilyName(const sk_sp<SkTypeface>& typeface, uint16_t nameId);
