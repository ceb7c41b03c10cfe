#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

// A view of contiguous elements: pointer and count.
template <typename T> class SkSpan {
public:
    constexpr SkSpan() = default;
    constexpr SkSpan(T* ptr, size_t size) : fPtr(ptr), fSize(size) {}
    template <typename U, size_t N> constexpr SkSpan(std::array<U, N>& a) : fPtr(a.data()), fSize(N) {}
    template <typename U, size_t N> constexpr SkSpan(U (&a)[N]) : fPtr(a), fSize(N) {}
    template <typename U> constexpr SkSpan(std::vector<U>& v) : fPtr(v.data()), fSize(v.size()) {}
    template <typename U> constexpr SkSpan(const std::vector<U>& v) : fPtr(v.data()), fSize(v.size()) {}
    constexpr SkSpan(std::initializer_list<T> list) : fPtr(list.begin()), fSize(list.size()) {}
    template <typename U>
    constexpr SkSpan(const SkSpan<U>& other) : fPtr(other.data()), fSize(other.size()) {}

    constexpr T& operator[](size_t i) const { return fPtr[i]; }
    constexpr T& front() const { return fPtr[0]; }
    constexpr T& back() const { return fPtr[fSize - 1]; }
    constexpr T* begin() const { return fPtr; }
    constexpr T* end() const { return fPtr + fSize; }
    constexpr T* data() const { return fPtr; }
    constexpr size_t size() const { return fSize; }
    constexpr bool empty() const { return fSize == 0; }

private:
    T* fPtr = nullptr;
    size_t fSize = 0;
};

template <typename T> SkSpan(std::vector<T>&) -> SkSpan<T>;
template <typename T> SkSpan(const std::vector<T>&) -> SkSpan<const T>;
