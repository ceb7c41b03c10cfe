#include "core/text/FvarTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kHeaderSize = 16;

uint16_t readU16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

int32_t readI32(const std::vector<uint8_t>& bytes, size_t at) {
    const uint32_t value = (static_cast<uint32_t>(bytes[at]) << 24) |
                           (static_cast<uint32_t>(bytes[at + 1]) << 16) |
                           (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    return static_cast<int32_t>(value);
}

} // namespace

FvarTable parseFvarTable(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderSize)
        return {};
    const size_t axesOffset = readU16(bytes, 4);
    const size_t axisCount = readU16(bytes, 8);
    const size_t axisSize = readU16(bytes, 10);
    const size_t instanceCount = readU16(bytes, 12);
    const size_t instanceSize = readU16(bytes, 14);
    // Sixteen-bit fields cannot overflow these sums in a size_t.
    if (axisSize * axisCount + axesOffset + instanceSize * instanceCount > bytes.size())
        return {};
    // A record too small for its coordinates would read into the next one or past the table.
    if (instanceCount > 0 && instanceSize < 4 + 4 * axisCount)
        return {};
    FvarTable table;
    size_t record = axesOffset + axisCount * axisSize;
    for (size_t i = 0; i < instanceCount; ++i, record += instanceSize) {
        FvarInstance instance;
        instance.subfamilyNameId = readU16(bytes, record);
        for (size_t axis = 0; axis < axisCount; ++axis)
            instance.coordinates.push_back(readI32(bytes, record + 4 + 4 * axis));
        table.instances.push_back(std::move(instance));
    }
    return table;
}

std::optional<uint16_t>
matchingInstanceNameId(const FvarTable& table,
                       const std::vector<SkFontArguments::VariationPosition::Coordinate>& position) {
    for (const FvarInstance& instance : table.instances) {
        const size_t n = std::min(instance.coordinates.size(), position.size());
        bool matches = true;
        for (size_t i = 0; i < n && matches; ++i) {
            const double fixed = std::round(instance.coordinates[i] / 65536.0 * 100.0);
            const double current = std::round(static_cast<double>(position[i].value) * 100.0);
            matches = fixed == current;
        }
        if (matches)
            return instance.subfamilyNameId;
    }
    return std::nullopt;
}
