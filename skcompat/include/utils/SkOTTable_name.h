#pragma once

#include "include/core/SkString.h"
#include "include/core/SkTypes.h"

#include <cstddef>
#include <cstdint>

// The OpenType 'name' table: naming records (family, style, ...) in several languages. skia keeps this
// reader among its internals; it is public here because the engine reads font names by name ID with it.
struct SkOTTableName {
    static constexpr SkFourByteTag TAG = SkSetFourByteTag('n', 'a', 'm', 'e');

    // Walks the records of a 'name' table held in memory, decoding each name to UTF-8.
    class Iterator {
    public:
        struct Record {
            SkString name;
            // BCP 47 tag ("en-US"); "und" when the language is not known.
            SkString language;
            // The record's name ID exactly as stored in the table (big-endian).
            uint16_t type;
        };

        Iterator(const uint8_t* nameTable, size_t size)
            : fNameTable(nameTable), fNameTableSize(size), fIndex(0), fType(-1) {}
        // Only records whose stored (big-endian) name ID equals type.
        Iterator(const uint8_t* nameTable, size_t size, uint16_t type)
            : fNameTable(nameTable), fNameTableSize(size), fIndex(0), fType(type) {}

        void reset(uint16_t type) {
            fIndex = 0;
            fType = type;
        }

        // Fills record with the next matching record; false at the end or on a damaged table.
        bool next(Record& record);

    private:
        const uint8_t* fNameTable;
        size_t fNameTableSize;
        size_t fIndex;
        int fType;
    };
};
