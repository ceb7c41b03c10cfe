#pragma once

#include "include/private/base/SkAssert.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>

// Growable array of plain-old-data values with skia's int-indexed API. Growing leaves the
// new elements zeroed; equality compares the bytes.
template <typename T> class SkTDArray {
    static_assert(std::is_trivially_copyable_v<T>, "SkTDArray holds plain data only");

public:
    SkTDArray() = default;
    SkTDArray(const T src[], int count) : fStorage(src, src + count) {}
    SkTDArray(const std::initializer_list<T>& list) : fStorage(list) {}
    SkTDArray(const SkTDArray&) = default;
    SkTDArray(SkTDArray&&) = default;
    SkTDArray& operator=(const SkTDArray&) = default;
    SkTDArray& operator=(SkTDArray&&) = default;

    friend bool operator==(const SkTDArray<T>& a, const SkTDArray<T>& b) {
        return a.size() == b.size() && (a.size() == 0 || memcmp(a.data(), b.data(), a.size_bytes()) == 0);
    }
    friend bool operator!=(const SkTDArray<T>& a, const SkTDArray<T>& b) { return !(a == b); }

    void swap(SkTDArray<T>& that) { fStorage.swap(that.fStorage); }

    bool empty() const { return fStorage.empty(); }
    bool isEmpty() const { return fStorage.empty(); }

    int size() const { return static_cast<int>(fStorage.size()); }
    int count() const { return this->size(); }
    int capacity() const { return static_cast<int>(fStorage.capacity()); }
    size_t size_bytes() const { return fStorage.size() * sizeof(T); }

    T* data() { return fStorage.data(); }
    const T* data() const { return fStorage.data(); }
    T* begin() { return fStorage.data(); }
    const T* begin() const { return fStorage.data(); }
    T* end() { return fStorage.data() + fStorage.size(); }
    const T* end() const { return fStorage.data() + fStorage.size(); }

    T& operator[](int index) {
        SkASSERT(index >= 0 && index < this->size());
        return fStorage[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const {
        SkASSERT(index >= 0 && index < this->size());
        return fStorage[static_cast<size_t>(index)];
    }
    const T& at(int index) const { return (*this)[index]; }
    T& at(int index) { return (*this)[index]; }

    const T& back() const {
        SkASSERT(!this->empty());
        return fStorage.back();
    }
    T& back() {
        SkASSERT(!this->empty());
        return fStorage.back();
    }

    // Frees the storage.
    void reset() { fStorage = {}; }
    // Keeps the storage.
    void clear() { fStorage.clear(); }
    void rewind() { this->clear(); }

    void shrink_to_fit() { fStorage.shrink_to_fit(); }

    void resize(int count) {
        SkASSERT(count >= 0);
        fStorage.resize(static_cast<size_t>(count));
    }
    void setCount(int count) { this->resize(count); }

    void reserve(int n) {
        SkASSERT(n >= 0);
        fStorage.reserve(static_cast<size_t>(n));
    }

    // Appends count elements, copied from src or zeroed; returns a pointer to the first.
    T* append() { return this->append(1, nullptr); }
    T* append(int count, const T* src = nullptr) {
        const size_t oldSize = fStorage.size();
        if (src) {
            fStorage.insert(fStorage.end(), src, src + count);
        } else {
            fStorage.resize(oldSize + static_cast<size_t>(count));
        }
        return fStorage.data() + oldSize;
    }

    void push_back(const T& v) { fStorage.push_back(v); }
    void pop_back() {
        SkASSERT(!this->empty());
        fStorage.pop_back();
    }

    // Inserts count elements before index, copied from src or zeroed; returns a pointer to the first.
    T* insert(int index) { return this->insert(index, 1, nullptr); }
    T* insert(int index, int count, const T* src = nullptr) {
        SkASSERT(index >= 0 && index <= this->size());
        const auto at = fStorage.begin() + index;
        if (src) {
            fStorage.insert(at, src, src + count);
        } else {
            fStorage.insert(at, static_cast<size_t>(count), T{});
        }
        return fStorage.data() + index;
    }

    void remove(int index, int count = 1) {
        SkASSERT(index >= 0 && count >= 0 && index + count <= this->size());
        fStorage.erase(fStorage.begin() + index, fStorage.begin() + index + count);
    }

    // Removes index by moving the last element into its place.
    void removeShuffle(int index) {
        SkASSERT(index >= 0 && index < this->size());
        fStorage[static_cast<size_t>(index)] = fStorage.back();
        fStorage.pop_back();
    }

    int find(const T& elem) const {
        for (int i = 0; i < this->size(); ++i) {
            if (memcmp(&fStorage[static_cast<size_t>(i)], &elem, sizeof(T)) == 0) {
                return i;
            }
        }
        return -1;
    }

    bool contains(const T& elem) const { return this->find(elem) >= 0; }

private:
    std::vector<T> fStorage;
};

template <typename T> static inline void swap(SkTDArray<T>& a, SkTDArray<T>& b) {
    a.swap(b);
}
