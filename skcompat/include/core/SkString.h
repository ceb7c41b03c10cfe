#pragma once

#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Growable UTF-8 text with skia's API: printf-style formatting, insertion, removal and search.
// Always NUL terminated; size() counts bytes.
class SK_API SkString {
public:
    SkString() = default;
    explicit SkString(size_t len);
    explicit SkString(const char text[]);
    SkString(const char text[], size_t len);
    SkString(const SkString&) = default;
    SkString(SkString&&) = default;
    explicit SkString(const std::string& text) : fStr(text) {}
    explicit SkString(std::string_view text) : fStr(text) {}
    ~SkString() = default;

    bool isEmpty() const { return fStr.empty(); }
    size_t size() const { return fStr.size(); }
    const char* data() const { return fStr.data(); }
    const char* c_str() const { return fStr.c_str(); }
    char operator[](size_t n) const { return fStr[n]; }

    bool equals(const SkString&) const;
    bool equals(const char text[]) const;
    bool equals(const char text[], size_t len) const;

    bool startsWith(const char prefixStr[]) const;
    bool startsWith(const char prefixChar) const { return !fStr.empty() && fStr.front() == prefixChar; }
    bool endsWith(const char suffixStr[]) const;
    bool endsWith(const char suffixChar) const { return !fStr.empty() && fStr.back() == suffixChar; }
    bool contains(const char substring[]) const { return this->find(substring) >= 0; }
    bool contains(const char subchar) const { return fStr.find(subchar) != std::string::npos; }

    // Byte offset of the first match, or -1.
    int find(const char substring[]) const;
    // Byte offset of the last occurrence of subchar, or -1.
    int findLastOf(const char subchar) const;

    friend bool operator==(const SkString& a, const SkString& b) { return a.equals(b); }
    friend bool operator!=(const SkString& a, const SkString& b) { return !a.equals(b); }

    SkString& operator=(const SkString&) = default;
    SkString& operator=(SkString&&) = default;
    SkString& operator=(const char text[]);

    char* data() { return fStr.data(); }
    char& operator[](size_t n) { return fStr[n]; }

    void reset() { fStr.clear(); }
    // Keeps the first len bytes; new bytes are zero.
    void resize(size_t len) { fStr.resize(len); }
    void set(const SkString& src) { *this = src; }
    void set(const char text[]);
    void set(const char text[], size_t len);
    void set(std::string_view str) { fStr.assign(str); }

    // Offsets past the end insert at the end.
    void insert(size_t offset, const char text[]);
    void insert(size_t offset, const char text[], size_t len);
    void insert(size_t offset, const SkString& str) { this->insert(offset, str.c_str(), str.size()); }
    void insert(size_t offset, std::string_view str) { this->insert(offset, str.data(), str.size()); }
    void insertUnichar(size_t offset, SkUnichar);
    void insertS32(size_t offset, int32_t value);
    void insertS64(size_t offset, int64_t value, int minDigits = 0);
    void insertU32(size_t offset, uint32_t value);
    void insertU64(size_t offset, uint64_t value, int minDigits = 0);
    // Upper-case hex, zero padded to minDigits (at most 8).
    void insertHex(size_t offset, uint32_t value, int minDigits = 0);
    void insertScalar(size_t offset, SkScalar);

    void append(const char text[]) { this->insert(static_cast<size_t>(-1), text); }
    void append(const char text[], size_t len) { this->insert(static_cast<size_t>(-1), text, len); }
    void append(const SkString& str) { this->insert(static_cast<size_t>(-1), str.c_str(), str.size()); }
    void append(std::string_view str) { this->insert(static_cast<size_t>(-1), str.data(), str.size()); }
    void appendUnichar(SkUnichar uni) { this->insertUnichar(static_cast<size_t>(-1), uni); }
    void appendS32(int32_t value) { this->insertS32(static_cast<size_t>(-1), value); }
    void appendS64(int64_t value, int minDigits = 0) {
        this->insertS64(static_cast<size_t>(-1), value, minDigits);
    }
    void appendU32(uint32_t value) { this->insertU32(static_cast<size_t>(-1), value); }
    void appendU64(uint64_t value, int minDigits = 0) {
        this->insertU64(static_cast<size_t>(-1), value, minDigits);
    }
    void appendHex(uint32_t value, int minDigits = 0) {
        this->insertHex(static_cast<size_t>(-1), value, minDigits);
    }
    void appendScalar(SkScalar value) { this->insertScalar(static_cast<size_t>(-1), value); }

    void prepend(const char text[]) { this->insert(0, text); }
    void prepend(const char text[], size_t len) { this->insert(0, text, len); }
    void prepend(const SkString& str) { this->insert(0, str.c_str(), str.size()); }
    void prepend(std::string_view str) { this->insert(0, str.data(), str.size()); }
    void prependUnichar(SkUnichar uni) { this->insertUnichar(0, uni); }
    void prependS32(int32_t value) { this->insertS32(0, value); }
    void prependS64(int32_t value, int minDigits = 0) { this->insertS64(0, value, minDigits); }
    void prependHex(uint32_t value, int minDigits = 0) { this->insertHex(0, value, minDigits); }
    void prependScalar(SkScalar value) { this->insertScalar(0, value); }

    void printf(const char format[], ...) __attribute__((format(printf, 2, 3)));
    void printVAList(const char format[], va_list) __attribute__((format(printf, 2, 0)));
    void appendf(const char format[], ...) __attribute__((format(printf, 2, 3)));
    void appendVAList(const char format[], va_list) __attribute__((format(printf, 2, 0)));
    void prependf(const char format[], ...) __attribute__((format(printf, 2, 3)));
    void prependVAList(const char format[], va_list) __attribute__((format(printf, 2, 0)));

    // Removes up to length bytes starting at offset; offsets past the end do nothing.
    void remove(size_t offset, size_t length);

    SkString& operator+=(const SkString& s) {
        this->append(s);
        return *this;
    }
    SkString& operator+=(const char text[]) {
        this->append(text);
        return *this;
    }
    SkString& operator+=(const char c) {
        this->append(&c, 1);
        return *this;
    }

    void swap(SkString& other) { fStr.swap(other.fStr); }

private:
    std::string fStr;
};

SK_API SkString SkStringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
static inline SkString SkStringPrintf() {
    return SkString();
}

static inline void swap(SkString& a, SkString& b) {
    a.swap(b);
}
