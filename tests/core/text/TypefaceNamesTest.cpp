#include "core/text/TypefaceNames.h"

#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kEnglishUS = 0x0409;
constexpr uint16_t kEnglishUK = 0x0809;
constexpr uint16_t kGerman = 0x0407;

void putU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

void putI32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    putU16(bytes, static_cast<uint16_t>(bits >> 16));
    putU16(bytes, static_cast<uint16_t>(bits & 0xFFFF));
}

struct NameRecord {
    uint16_t language;
    uint16_t nameId;
    std::string text; // ASCII, stored as UTF-16BE
};

// A format 0 'name' table of Windows Unicode records.
std::vector<uint8_t> nameTable(const std::vector<NameRecord>& records) {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> strings;
    putU16(bytes, 0);
    putU16(bytes, static_cast<uint16_t>(records.size()));
    putU16(bytes, static_cast<uint16_t>(6 + 12 * records.size()));
    for (const NameRecord& record : records) {
        putU16(bytes, 3);
        putU16(bytes, 1);
        putU16(bytes, record.language);
        putU16(bytes, record.nameId);
        putU16(bytes, static_cast<uint16_t>(2 * record.text.size()));
        putU16(bytes, static_cast<uint16_t>(strings.size()));
        for (char c : record.text)
            putU16(strings, static_cast<uint16_t>(c));
    }
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    return bytes;
}

struct Instance {
    uint16_t nameId;
    std::vector<int32_t> coordinates;
};

// An 'fvar' table with zero-filled axis records and instances carrying a PostScript name ID.
std::vector<uint8_t> fvarTable(uint16_t axisCount, const std::vector<Instance>& instances,
                               uint16_t instanceSize = 0) {
    constexpr uint16_t axisSize = 20;
    if (instanceSize == 0)
        instanceSize = static_cast<uint16_t>(6 + 4 * axisCount);
    std::vector<uint8_t> bytes;
    for (uint16_t field :
         {1, 0, 16, 2, int(axisCount), int(axisSize), int(instances.size()), int(instanceSize)})
        putU16(bytes, field);
    bytes.resize(bytes.size() + axisCount * axisSize);
    for (const Instance& instance : instances) {
        const size_t start = bytes.size();
        putU16(bytes, instance.nameId);
        putU16(bytes, 0);
        for (int32_t coordinate : instance.coordinates)
            putI32(bytes, coordinate);
        bytes.resize(start + instanceSize);
    }
    return bytes;
}

uint16_t stored(uint16_t id) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id & 0xFF)};
    uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

TEST(TypefaceNames, FamilyAndStylePreferTypographicEnglishNames) {
    const struct {
        const char* name;
        std::vector<NameRecord> records;
        std::pair<std::string, std::string> expected;
    } cases[] = {
        {"typographic family",
         {{kEnglishUS, 1, "Foo"}, {kEnglishUS, 2, "Bold"}, {kEnglishUS, 16, "Foo Pro"}},
         {"Foo Pro", "Bold"}},
        {"typographic subfamily",
         {{kEnglishUS, 1, "Foo Light"}, {kEnglishUS, 2, "Regular"}, {kEnglishUS, 17, "Light"}},
         {"Foo Light", "Light"}},
        {"no English names", {{kGerman, 1, "Schrift"}, {kGerman, 2, "Fett"}}, {"", ""}},
        {"last English record wins",
         {{kEnglishUS, 1, "First"},
          {kEnglishUK, 1, "Second"},
          {kGerman, 1, "Dritte"},
          {kEnglishUS, 2, "Italic"}},
         {"Second", "Italic"}},
        {"name ID 15 has no slot", {{kEnglishUS, 15, "Sample"}, {kEnglishUS, 23, "Dark"}}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(familyAndStyleOf(typefaceNamesFromTable(nameTable(c.records))), c.expected);
    }
    EXPECT_EQ(familyAndStyleOf(typefaceNamesFromTable({})), (std::pair<std::string, std::string>{}));
}

TEST(TypefaceNames, NameIdsMapToSlotsSkippingFifteen) {
    TypefaceNames names;
    const struct {
        uint16_t id;
        int slot; // -1: none
    } cases[] = {{0, 0}, {14, 14}, {15, -1}, {16, 15}, {22, 21}, {23, -1}, {256, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string* slot = nameSlotForId(stored(c.id), names);
        EXPECT_EQ(slot, c.slot < 0 ? nullptr : &names.slots[static_cast<size_t>(c.slot)]);
    }
}

TEST(FvarTable, ReadsNamedInstancesAndRefusesDamagedTables) {
    const FvarTable table =
        parseFvarTable(fvarTable(2, {{258, {400 << 16, -(10 << 16)}}, {17, {700 << 16, 0}}}));
    ASSERT_EQ(table.instances.size(), 2u);
    EXPECT_EQ(table.instances[0].subfamilyNameId, 258);
    EXPECT_EQ(table.instances[0].coordinates, (std::vector<int32_t>{400 << 16, -(10 << 16)}));
    EXPECT_EQ(table.instances[1].subfamilyNameId, 17);
    EXPECT_EQ(table.instances[1].coordinates, (std::vector<int32_t>{700 << 16, 0}));

    std::vector<uint8_t> truncated = fvarTable(1, {{17, {0}}});
    truncated.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"shorter than the header", std::vector<uint8_t>(15, 0)},
        {"records past the end", truncated},
        {"instance records too small for their coordinates", fvarTable(2, {{17, {0, 0}}}, 8)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parseFvarTable(c.bytes).instances.empty());
    }
}

TEST(FvarTable, InstancesMatchByPositionAtTwoDecimals) {
    const auto position = [](std::vector<float> values) {
        std::vector<orrery::AxisValue> out;
        for (float value : values)
            out.push_back({SkSetFourByteTag('w', 'g', 'h', 't'), value});
        return out;
    };
    const struct {
        const char* name;
        std::vector<Instance> instances;
        std::vector<float> values;
        std::optional<uint16_t> expected;
    } cases[] = {
        {"a third at two decimals", {{300, {0}}, {301, {21627}}}, {0.333f}, 301},
        {"first match wins", {{300, {1 << 16}}, {301, {1 << 16}}}, {1.0f}, 300},
        {"no instance at the position", {{300, {1 << 16}}}, {1.5f}, std::nullopt},
        {"compared on the shorter list", {{300, {2 << 16, 5 << 16}}}, {2.0f}, 300},
        {"negative halves round away from zero", {{300, {-8520}}}, {-0.125f}, 300},
        {"no coordinates match anything", {{300, {}}}, {123.0f}, 300},
        {"no instances", {}, {1.0f}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FvarTable table;
        for (const Instance& instance : c.instances)
            table.instances.push_back({instance.nameId, instance.coordinates});
        EXPECT_EQ(matchingInstanceNameId(table, position(c.values)), c.expected);
    }
}

TEST(TypefaceNames, InstalledFontsAreNamedFromTheirTables) {
    const sk_sp<SkTypeface> light = orrery::makeTypeface("Cantarell", "Light");
    const struct {
        const char* name;
        sk_sp<SkTypeface> typeface;
        std::pair<std::string, std::string> expected;
    } cases[] = {
        {"no typeface", nullptr, {"", ""}},
        {"plain names", orrery::makeTypeface("Lato", "Regular"), {"Lato", "Regular"}},
        {"typographic names", light, {"Cantarell", "Light"}},
        // Its instances are named by IDs above 255, which leave the table's style in place.
        {"variable font on a named instance",
         orrery::typefaceWithAxes(
             orrery::makeTypeface("Inter", "Regular"),
             std::vector<orrery::AxisValue>{{SkSetFourByteTag('w', 'g', 'h', 't'), 700}}),
         {"Inter", "Regular"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orrery::typefaceFamilyAndStyle(c.typeface), c.expected);
        EXPECT_EQ(orrery::getFontFullName(c.typeface), c.expected);
    }
    EXPECT_EQ(instanceSubfamilyName(light, 17), "Light");
    EXPECT_EQ(instanceSubfamilyName(light, 256), "");
    EXPECT_EQ(namedInstanceName(light), "");
}

} // namespace
