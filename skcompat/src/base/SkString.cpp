#include "include/core/SkString.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

std::string formatVAList(const char format[], va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) {
        return {};
    }
    std::string out(static_cast<size_t>(needed), '\0');
    vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

// Prints floats with at most 8 significant digits, spelling infinities and NaN the same
// on every platform.
std::string scalarText(SkScalar value) {
    if (SkScalarIsNaN(value)) {
        return "nan";
    }
    if (!SkScalarIsFinite(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char buffer[32];
    const int len = snprintf(buffer, sizeof buffer, "%.8g", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(len));
}

} // namespace

SkString::SkString(size_t len) : fStr(len, '\0') {}

SkString::SkString(const char text[]) {
    this->set(text);
}

SkString::SkString(const char text[], size_t len) {
    this->set(text, len);
}

bool SkString::equals(const SkString& src) const {
    return fStr == src.fStr;
}

bool SkString::equals(const char text[]) const {
    return this->equals(text, text ? strlen(text) : 0);
}

bool SkString::equals(const char text[], size_t len) const {
    return fStr.size() == len && (len == 0 || memcmp(fStr.data(), text, len) == 0);
}

bool SkString::startsWith(const char prefixStr[]) const {
    return std::string_view(fStr).starts_with(std::string_view(prefixStr));
}

bool SkString::endsWith(const char suffixStr[]) const {
    return std::string_view(fStr).ends_with(std::string_view(suffixStr));
}

int SkString::find(const char substring[]) const {
    const size_t at = fStr.find(substring);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int SkString::findLastOf(const char subchar) const {
    const size_t at = fStr.rfind(subchar);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

SkString& SkString::operator=(const char text[]) {
    this->set(text);
    return *this;
}

void SkString::set(const char text[]) {
    this->set(text, text ? strlen(text) : 0);
}

void SkString::set(const char text[], size_t len) {
    if (len == 0) {
        fStr.clear();
    } else {
        fStr.assign(text, len);
    }
}

void SkString::insert(size_t offset, const char text[]) {
    this->insert(offset, text, text ? strlen(text) : 0);
}

void SkString::insert(size_t offset, const char text[], size_t len) {
    if (len == 0) {
        return;
    }
    fStr.insert(std::min(offset, fStr.size()), text, len);
}

void SkString::insertUnichar(size_t offset, SkUnichar uni) {
    char buffer[4];
    size_t len = 0;
    const uint32_t u = static_cast<uint32_t>(uni);
    if (u <= 0x7F) {
        buffer[len++] = static_cast<char>(u);
    } else if (u <= 0x7FF) {
        buffer[len++] = static_cast<char>(0xC0 | (u >> 6));
        buffer[len++] = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u <= 0xFFFF) {
        buffer[len++] = static_cast<char>(0xE0 | (u >> 12));
        buffer[len++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        buffer[len++] = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u <= 0x10FFFF) {
        buffer[len++] = static_cast<char>(0xF0 | (u >> 18));
        buffer[len++] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        buffer[len++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        buffer[len++] = static_cast<char>(0x80 | (u & 0x3F));
    }
    this->insert(offset, buffer, len);
}

void SkString::insertS32(size_t offset, int32_t value) {
    this->insertS64(offset, value);
}

void SkString::insertS64(size_t offset, int64_t value, int minDigits) {
    char buffer[32];
    const int len =
        snprintf(buffer, sizeof buffer, "%0*" PRId64, value < 0 ? minDigits + 1 : minDigits, value);
    this->insert(offset, buffer, static_cast<size_t>(len));
}

void SkString::insertU32(size_t offset, uint32_t value) {
    this->insertU64(offset, value);
}

void SkString::insertU64(size_t offset, uint64_t value, int minDigits) {
    char buffer[32];
    const int len = snprintf(buffer, sizeof buffer, "%0*" PRIu64, minDigits, value);
    this->insert(offset, buffer, static_cast<size_t>(len));
}

void SkString::insertHex(size_t offset, uint32_t value, int minDigits) {
    minDigits = std::clamp(minDigits, 0, 8);
    char buffer[16];
    const int len = snprintf(buffer, sizeof buffer, "%0*X", minDigits, value);
    this->insert(offset, buffer, static_cast<size_t>(len));
}

void SkString::insertScalar(size_t offset, SkScalar value) {
    const std::string text = scalarText(value);
    this->insert(offset, text.data(), text.size());
}

void SkString::printf(const char format[], ...) {
    va_list args;
    va_start(args, format);
    this->printVAList(format, args);
    va_end(args);
}

void SkString::printVAList(const char format[], va_list args) {
    fStr = formatVAList(format, args);
}

void SkString::appendf(const char format[], ...) {
    va_list args;
    va_start(args, format);
    this->appendVAList(format, args);
    va_end(args);
}

void SkString::appendVAList(const char format[], va_list args) {
    fStr += formatVAList(format, args);
}

void SkString::prependf(const char format[], ...) {
    va_list args;
    va_start(args, format);
    this->prependVAList(format, args);
    va_end(args);
}

void SkString::prependVAList(const char format[], va_list args) {
    fStr.insert(0, formatVAList(format, args));
}

void SkString::remove(size_t offset, size_t length) {
    if (offset < fStr.size()) {
        fStr.erase(offset, std::min(length, fStr.size() - offset));
    }
}

SkString SkStringPrintf(const char* format, ...) {
    SkString formattedOutput;
    va_list args;
    va_start(args, format);
    formattedOutput.printVAList(format, args);
    va_end(args);
    return formattedOutput;
}
