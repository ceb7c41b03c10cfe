#pragma once

#include "include/core/SkPathTypes.h"
#include "values/Num.h"

#include <cstdint>
#include <memory>
#include <vector>

class KDTree;

// The entry-based editable path of older scenes.
class BasePath {
public:
    // One point of the path; every default entry takes a fresh process-wide uid.
    struct Entry {
        Entry();

        static uint32_t generateUid();

        uint32_t type = 6;
        num2<double> pt{};
        num2<double> out{};
        num2<double> in{};
        uint32_t uid;
        bool posLocked = true;
        bool weightLocked = true;
        bool startsContour = false;
    };

    SkPathFillType fillType = SkPathFillType::kWinding;
    bool indexStale = false;
    // Copies share the built nearest-point index.
    std::shared_ptr<KDTree> index;
    std::vector<Entry> entries;
};
