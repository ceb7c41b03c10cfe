#include "include/utils/SkOTTable_name.h"

#include "src/base/SkUTF.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

uint16_t readBE16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;
constexpr uint16_t kPlatformUnicode = 0;
constexpr uint16_t kPlatformMacintosh = 1;
constexpr uint16_t kPlatformISO = 2;
constexpr uint16_t kPlatformWindows = 3;
constexpr uint16_t kWindowsSymbol = 0;
constexpr uint16_t kWindowsUnicodeBMP = 1;
constexpr uint16_t kWindowsUnicodeUCS4 = 10;
constexpr uint16_t kMacRoman = 0;

struct LanguageTag {
    uint16_t id;
    const char* bcp47;
};

// Windows language IDs of the naming records, sorted by id.
constexpr LanguageTag kWindowsLanguages[] = {
    {0x0401, "ar-SA"}, {0x0402, "bg-BG"}, {0x0403, "ca-ES"}, {0x0404, "zh-TW"},  {0x0405, "cs-CZ"},
    {0x0406, "da-DK"}, {0x0407, "de-DE"}, {0x0408, "el-GR"}, {0x0409, "en-US"},  {0x040A, "es-ES_tradnl"},
    {0x040B, "fi-FI"}, {0x040C, "fr-FR"}, {0x040D, "he-IL"}, {0x040E, "hu-HU"},  {0x040F, "is-IS"},
    {0x0410, "it-IT"}, {0x0411, "ja-JP"}, {0x0412, "ko-KR"}, {0x0413, "nl-NL"},  {0x0414, "nb-NO"},
    {0x0415, "pl-PL"}, {0x0416, "pt-BR"}, {0x0418, "ro-RO"}, {0x0419, "ru-RU"},  {0x041A, "hr-HR"},
    {0x041B, "sk-SK"}, {0x041C, "sq-AL"}, {0x041D, "sv-SE"}, {0x041E, "th-TH"},  {0x041F, "tr-TR"},
    {0x0420, "ur-PK"}, {0x0421, "id-ID"}, {0x0422, "uk-UA"}, {0x0423, "be-BY"},  {0x0424, "sl-SI"},
    {0x0425, "et-EE"}, {0x0426, "lv-LV"}, {0x0427, "lt-LT"}, {0x0429, "fa-IR"},  {0x042A, "vi-VN"},
    {0x042B, "hy-AM"}, {0x042D, "eu-ES"}, {0x042F, "mk-MK"}, {0x0436, "af-ZA"},  {0x0437, "ka-GE"},
    {0x0439, "hi-IN"}, {0x043E, "ms-MY"}, {0x0441, "sw-KE"}, {0x0445, "bn-IN"},  {0x0449, "ta-IN"},
    {0x0456, "gl-ES"}, {0x0804, "zh-CN"}, {0x0807, "de-CH"}, {0x0809, "en-GB"},  {0x080A, "es-MX"},
    {0x080C, "fr-BE"}, {0x0810, "it-CH"}, {0x0813, "nl-BE"}, {0x0814, "nn-NO"},  {0x0816, "pt-PT"},
    {0x081D, "sv-FI"}, {0x0C04, "zh-HK"}, {0x0C07, "de-AT"}, {0x0C09, "en-AU"},  {0x0C0A, "es-ES"},
    {0x0C0C, "fr-CA"}, {0x1004, "zh-SG"}, {0x1009, "en-CA"}, {0x100C, "fr-CH"},  {0x1409, "en-NZ"},
    {0x1809, "en-IE"}, {0x1C09, "en-ZA"}, {0x2009, "en-JM"}, {0x2409, "en-029"}, {0x2809, "en-BZ"},
    {0x2C09, "en-TT"}, {0x3009, "en-ZW"}, {0x3409, "en-PH"}, {0x4009, "en-IN"},  {0x4409, "en-MY"},
    {0x4809, "en-SG"},
};

void fromUTF16BE(const uint8_t* bytes, size_t length, SkString& out) {
    std::string text;
    const size_t units = length / 2;
    for (size_t i = 0; i < units;) {
        uint16_t pair[2] = {readBE16(bytes + 2 * i), 0};
        size_t used = 1;
        if (SkUTF::IsLeadingSurrogateUTF16(pair[0]) && i + 1 < units) {
            pair[1] = readBE16(bytes + 2 * i + 2);
            used = 2;
        }
        const uint16_t* p = pair;
        SkUnichar c = SkUTF::NextUTF16(&p, pair + used);
        if (c < 0) {
            // An unpaired surrogate stands as the replacement character.
            c = 0xFFFD;
            used = 1;
        } else {
            used = static_cast<size_t>(p - pair);
        }
        char utf8[SkUTF::kMaxBytesInUTF8Sequence];
        text.append(utf8, SkUTF::ToUTF8(c, utf8));
        i += used;
    }
    out.set(text.c_str(), text.size());
}

// The upper half of Mac Roman, as Unicode.
constexpr uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

void fromMacRoman(const uint8_t* bytes, size_t length, SkString& out) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        const SkUnichar c = bytes[i] < 0x80 ? bytes[i] : kMacRomanHigh[bytes[i] - 0x80];
        char utf8[SkUTF::kMaxBytesInUTF8Sequence];
        text.append(utf8, SkUTF::ToUTF8(c, utf8));
    }
    out.set(text.c_str(), text.size());
}

} // namespace

bool SkOTTableName::Iterator::next(Record& record) {
    if (!fNameTable || fNameTableSize < kHeaderSize) {
        return false;
    }
    const uint16_t format = readBE16(fNameTable);
    const size_t count = readBE16(fNameTable + 2);
    const size_t stringOffset = readBE16(fNameTable + 4);
    if (fNameTableSize < stringOffset) {
        return false;
    }
    const uint8_t* records = fNameTable + kHeaderSize;
    const size_t recordsSize = fNameTableSize - kHeaderSize;
    const uint8_t* strings = fNameTable + stringOffset;
    const size_t stringsSize = fNameTableSize - stringOffset;

    const size_t available = std::min(count, recordsSize / kRecordSize);
    const uint8_t* entry = nullptr;
    uint16_t storedId = 0;
    do {
        if (fIndex >= available) {
            return false;
        }
        entry = records + kRecordSize * fIndex++;
        // The stored bytes, so callers see the ID as the table holds it.
        std::memcpy(&storedId, entry + 6, sizeof storedId);
    } while (fType != -1 && storedId != fType);

    const uint16_t platform = readBE16(entry);
    const uint16_t encoding = readBE16(entry + 2);
    const uint16_t languageId = readBE16(entry + 4);
    record.type = storedId;
    const size_t length = readBE16(entry + 8);
    const size_t offset = readBE16(entry + 10);
    if (stringsSize < offset + length) {
        return false;
    }
    const uint8_t* text = strings + offset;
    switch (platform) {
    case kPlatformWindows:
        if (encoding != kWindowsUnicodeBMP && encoding != kWindowsUnicodeUCS4 && encoding != kWindowsSymbol) {
            record.name.reset();
            break;
        }
        fromUTF16BE(text, length, record.name);
        break;
    case kPlatformUnicode:
    case kPlatformISO:
        fromUTF16BE(text, length, record.name);
        break;
    case kPlatformMacintosh:
        if (encoding != kMacRoman) {
            record.name.reset();
            break;
        }
        fromMacRoman(text, length, record.name);
        break;
    default:
        record.name.reset();
        break;
    }

    // Format 1 tables name their languages with tags of their own, stored after the records.
    if (format == 1 && languageId >= 0x8000) {
        const size_t tagIndex = languageId - 0x8000;
        if (recordsSize < kRecordSize * count + 2) {
            return false;
        }
        const uint8_t* tags = records + kRecordSize * count;
        const size_t tagCount = readBE16(tags);
        if (tagIndex < tagCount) {
            const size_t tagRecordsSize = recordsSize - kRecordSize * count - 2;
            if (tagRecordsSize < 4 * (tagIndex + 1)) {
                return false;
            }
            const uint8_t* tagRecord = tags + 2 + 4 * tagIndex;
            const size_t tagLength = readBE16(tagRecord);
            const size_t tagOffset = readBE16(tagRecord + 2);
            if (stringsSize < tagOffset + tagLength) {
                return false;
            }
            fromUTF16BE(strings + tagOffset, tagLength, record.language);
            return true;
        }
    }

    const auto found =
        std::lower_bound(std::begin(kWindowsLanguages), std::end(kWindowsLanguages), languageId,
                         [](const LanguageTag& tag, uint16_t id) { return tag.id < id; });
    if (found != std::end(kWindowsLanguages) && found->id == languageId) {
        record.language.set(found->bcp47);
        return true;
    }
    record.language.set("und");
    return true;
}
