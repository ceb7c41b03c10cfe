#pragma once

#include <cstddef>
#include <limits>

namespace skia {
namespace textlayout {

enum class TextAlign {
    kLeft,
    kRight,
    kCenter,
};

// A half-open range [start, end).
template <typename T> struct SkRange {
    SkRange() : start(), end() {}
    SkRange(T s, T e) : start(s), end(e) {}

    T start;
    T end;

    bool operator==(const SkRange<T>& other) const { return start == other.start && end == other.end; }
    bool operator!=(const SkRange<T>& other) const { return !(*this == other); }

    T width() const { return end - start; }
    bool empty() const { return start == end; }
};

using TextIndex = size_t;
using TextRange = SkRange<size_t>;
const size_t EMPTY_INDEX = std::numeric_limits<size_t>::max();
const TextRange EMPTY_RANGE = TextRange(EMPTY_INDEX, EMPTY_INDEX);

} // namespace textlayout
} // namespace skia
