#include "core/text/TypefaceNames.h"

#include "core/text/TypefaceAxes.h"
#include "include/utils/SkOTTable_name.h"

#include <cstring>
#include <optional>

namespace {

constexpr uint16_t kFamilyId = 1;
constexpr uint16_t kSubfamilyId = 2;
constexpr uint16_t kTypographicFamilyId = 16;
constexpr uint16_t kTypographicSubfamilyId = 17;

std::optional<size_t> slotIndex(uint16_t hostId) {
    if (hostId <= 14)
        return hostId;
    if (hostId >= 16 && hostId <= 22)
        return hostId - 1;
    return std::nullopt;
}

const std::string& slotOf(const TypefaceNames& names, uint16_t hostId) {
    return names.slots[*slotIndex(hostId)];
}

std::vector<uint8_t> readTable(const sk_sp<SkTypeface>& typeface, SkFontTableTag tag) {
    if (!typeface)
        return {};
    const size_t size = typeface->getTableSize(tag);
    if (size == 0)
        return {};
    std::vector<uint8_t> bytes(size);
    if (typeface->getTableData(tag, 0, size, bytes.data()) != size)
        return {};
    return bytes;
}

} // namespace

namespace orrery {

std::pair<std::string, std::string> typefaceFamilyAndStyle(const sk_sp<SkTypeface>& typeface) {
    if (!typeface)
        return {};
    auto names = familyAndStyleFromNames(typeface);
    std::string instance = namedInstanceName(typeface);
    if (!instance.empty())
        names.second = std::move(instance);
    return names;
}

std::pair<std::string, std::string> getFontFullName(const sk_sp<SkTypeface>& typeface) {
    return typefaceFamilyAndStyle(typeface);
}

} // namespace orrery

std::vector<uint8_t> readNameTable(const sk_sp<SkTypeface>& typeface) {
    return readTable(typeface, SkOTTableName::TAG);
}

TypefaceNames readTypefaceNames(const sk_sp<SkTypeface>& typeface) {
    return typefaceNamesFromTable(readNameTable(typeface));
}

TypefaceNames typefaceNamesFromTable(const std::vector<uint8_t>& table) {
    TypefaceNames names;
    SkOTTableName::Iterator iterator(table.data(), table.size());
    SkOTTableName::Iterator::Record record;
    while (iterator.next(record)) {
        std::string* slot = nameSlotForId(record.type, names);
        if (slot && std::strncmp(record.language.c_str(), "en", 2) == 0)
            slot->assign(record.name.c_str(), record.name.size());
    }
    return names;
}

std::string* nameSlotForId(uint16_t storedId, TypefaceNames& names) {
    uint8_t bytes[2];
    std::memcpy(bytes, &storedId, sizeof bytes);
    const auto slot = slotIndex(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
    return slot ? &names.slots[*slot] : nullptr;
}

std::pair<std::string, std::string> familyAndStyleFromNames(const sk_sp<SkTypeface>& typeface) {
    return familyAndStyleOf(readTypefaceNames(typeface));
}

std::pair<std::string, std::string> familyAndStyleOf(const TypefaceNames& names) {
    const std::string& typographicFamily = slotOf(names, kTypographicFamilyId);
    const std::string& typographicStyle = slotOf(names, kTypographicSubfamilyId);
    return {typographicFamily.empty() ? slotOf(names, kFamilyId) : typographicFamily,
            typographicStyle.empty() ? slotOf(names, kSubfamilyId) : typographicStyle};
}

std::string namedInstanceName(const sk_sp<SkTypeface>& typeface) {
    const std::vector<uint8_t> bytes = readTable(typeface, SkSetFourByteTag('f', 'v', 'a', 'r'));
    if (bytes.empty())
        return {};
    const auto nameId =
        matchingInstanceNameId(parseFvarTable(bytes), orrery::axisValuesForTypeface(typeface.get()));
    return nameId ? instanceSubfamilyName(typeface, *nameId) : std::string();
}

std::string instanceSubfamilyName(const sk_sp<SkTypeface>& typeface, uint16_t nameId) {
    const auto slot = slotIndex(nameId);
    return slot ? readTypefaceNames(typeface).slots[*slot] : std::string();
}
