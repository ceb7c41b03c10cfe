// Records of hand-made 'name' tables, and the names of installed fonts against fontconfig.
#include "include/utils/SkOTTable_name.h"

#include "include/core/SkTypeface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct NameRecord {
    uint16_t platform;
    uint16_t encoding;
    uint16_t language;
    uint16_t nameId;
    std::string bytes; // already encoded
};

void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

std::string utf16be(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

// A 'name' table; format 1 tables get the given language tags after the records.
std::vector<uint8_t> nameTable(const std::vector<NameRecord>& records,
                               const std::vector<std::string>& tags = {}) {
    const bool format1 = !tags.empty();
    std::string strings;
    std::vector<uint8_t> out;
    put16(out, format1 ? 1 : 0);
    put16(out, static_cast<uint16_t>(records.size()));
    const size_t header = 6 + 12 * records.size() + (format1 ? 2 + 4 * tags.size() : 0);
    put16(out, static_cast<uint16_t>(header));
    for (const NameRecord& r : records) {
        put16(out, r.platform);
        put16(out, r.encoding);
        put16(out, r.language);
        put16(out, r.nameId);
        put16(out, static_cast<uint16_t>(r.bytes.size()));
        put16(out, static_cast<uint16_t>(strings.size()));
        strings += r.bytes;
    }
    if (format1) {
        put16(out, static_cast<uint16_t>(tags.size()));
        for (const std::string& tag : tags) {
            const std::string encoded = utf16be(tag);
            put16(out, static_cast<uint16_t>(encoded.size()));
            put16(out, static_cast<uint16_t>(strings.size()));
            strings += encoded;
        }
    }
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

uint16_t stored(uint16_t id) {
    return static_cast<uint16_t>((id >> 8) | (id << 8));
}

struct Seen {
    std::string name;
    std::string language;
    uint16_t id;
};

std::vector<Seen> walk(SkOTTableName::Iterator iterator) {
    std::vector<Seen> seen;
    SkOTTableName::Iterator::Record record;
    while (iterator.next(record)) {
        seen.push_back({record.name.c_str(), record.language.c_str(), record.type});
    }
    return seen;
}

TEST(SkOTTableName, DecodesNamesAndLanguagesOfEveryRecord) {
    const std::vector<uint8_t> table = nameTable({
        {3, 1, 0x0409, 1, utf16be("Foo")},
        {3, 1, 0x0407, 2, std::string("\0F\0e\0t\0t\0\xDF", 10)}, // German, with sharp s
        {1, 0, 0, 2, std::string("Caf\x8E", 4)},                  // Mac Roman e acute
        {3, 1, 0x7777, 16, utf16be("Foo Pro")},                   // language unknown
        {0, 3, 0, 17, std::string("\xD8\x3D\xDE\x00", 4)},        // surrogate pair
        {3, 7, 0x0409, 4, utf16be("skipped encoding")},
    });
    const std::vector<Seen> seen = walk(SkOTTableName::Iterator(table.data(), table.size()));
    ASSERT_EQ(seen.size(), 6u);
    const Seen expected[] = {
        {"Foo", "en-US", stored(1)},
        {"Fett\xC3\x9F", "de-DE", stored(2)},
        {"Caf\xC3\xA9", "und", stored(2)},
        {"Foo Pro", "und", stored(16)},
        {"\xF0\x9F\x98\x80", "und", stored(17)},
        {"", "en-US", stored(4)},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(seen[i].language, expected[i].language);
        EXPECT_EQ(seen[i].id, expected[i].id);
    }

    // Filtered by the stored name ID.
    const std::vector<Seen> styles = walk(SkOTTableName::Iterator(table.data(), table.size(), stored(2)));
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[1].name, "Caf\xC3\xA9");
}

TEST(SkOTTableName, ReadsLanguageTagsOfFormatOneTables) {
    const std::vector<uint8_t> table =
        nameTable({{3, 1, 0x8000, 1, utf16be("Colour")}, {3, 1, 0x8005, 1, utf16be("Other")}}, {"en-GB"});
    const std::vector<Seen> seen = walk(SkOTTableName::Iterator(table.data(), table.size()));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].language, "en-GB");
    EXPECT_EQ(seen[1].language, "und"); // no such tag
}

TEST(SkOTTableName, StopsAtDamage) {
    std::vector<uint8_t> table =
        nameTable({{3, 1, 0x0409, 1, utf16be("Foo")}, {3, 1, 0x0409, 2, utf16be("Bar")}});
    struct Case {
        const char* what;
        size_t size;
        size_t records;
    };
    const Case cases[] = {
        {"empty", 0, 0},
        {"header only", 6, 0},
        {"second record cut", 6 + 12 + 6, 0}, // the string area lies beyond the end
        {"strings cut", table.size() - 1, 1},
        {"whole", table.size(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(SkOTTableName::Iterator(table.data(), c.size)).size(), c.records);
    }
    EXPECT_TRUE(walk(SkOTTableName::Iterator(nullptr, 100)).empty());
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    return output;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// fontconfig lists the typographic name before the legacy one, each once.
std::vector<std::string> preferredThenLegacy(const std::string& preferred, const std::string& legacy) {
    std::vector<std::string> names;
    if (!preferred.empty()) {
        names.push_back(preferred);
    }
    if (!legacy.empty() && legacy != preferred) {
        names.push_back(legacy);
    }
    return names;
}

TEST(SkOTTableName, EnglishNamesOfInstalledFontsMatchFontconfig) {
    const char* files[] = {
        "/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
        "/usr/share/fonts/truetype/lato/Lato-Medium.ttf",
        "/usr/share/fonts/truetype/lato/Lato-BoldItalic.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
        "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(file);
        ASSERT_TRUE(typeface);
        const size_t size = typeface->getTableSize(SkOTTableName::TAG);
        ASSERT_GT(size, 0u);
        std::vector<uint8_t> table(size);
        ASSERT_EQ(typeface->getTableData(SkOTTableName::TAG, 0, size, table.data()), size);

        std::string names[32];
        SkOTTableName::Iterator iterator(table.data(), table.size());
        SkOTTableName::Iterator::Record record;
        while (iterator.next(record)) {
            const uint16_t id = stored(record.type);
            if (id < 32 && record.language.startsWith("en")) {
                names[id] = record.name.c_str();
            }
        }
        const std::string query = run(std::string("fc-query -f '%{family}\\n%{style}' '") + file + "'");
        const size_t newline = query.find('\n');
        ASSERT_NE(newline, std::string::npos) << query;
        EXPECT_EQ(preferredThenLegacy(names[16], names[1]), split(query.substr(0, newline)));
        EXPECT_EQ(preferredThenLegacy(names[17], names[2]), split(query.substr(newline + 1)));
    }
}

} // namespace
