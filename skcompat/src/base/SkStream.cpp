#include "include/core/SkStream.h"

#include "include/core/SkString.h"
#include "include/private/base/SkMalloc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <unistd.h>

namespace {

// File streams that share a FILE (duplicates and forks) each keep their own position, so
// every positioned read seeks first; one lock keeps seek and read together.
std::mutex& fileLock() {
    static std::mutex lock;
    return lock;
}

size_t fileSize(FILE* f) {
    std::lock_guard<std::mutex> guard(fileLock());
    const long at = ftell(f);
    if (at < 0 || fseek(f, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = ftell(f);
    fseek(f, at, SEEK_SET);
    return end < 0 ? 0 : static_cast<size_t>(end);
}

size_t readAt(FILE* f, void* buffer, size_t size, size_t offset) {
    std::lock_guard<std::mutex> guard(fileLock());
    if (offset > static_cast<size_t>(std::numeric_limits<long>::max()) ||
        fseek(f, static_cast<long>(offset), SEEK_SET) != 0) {
        return 0;
    }
    return fread(buffer, 1, size, f);
}

size_t fileTell(FILE* f) {
    const long at = ftell(f);
    return at < 0 ? 0 : static_cast<size_t>(at);
}

size_t saturatingAdd(size_t a, size_t b) {
    size_t sum;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<size_t>::max() : sum;
}

} // namespace

// ---- SkStream

std::unique_ptr<SkStreamAsset> SkStream::MakeFromFile(const char path[]) {
    sk_sp<SkData> data = SkData::MakeFromFileName(path);
    if (!data) {
        return nullptr;
    }
    return std::make_unique<SkMemoryStream>(std::move(data));
}

bool SkStream::readS8(int8_t* i) {
    return this->read(i, sizeof(*i)) == sizeof(*i);
}

bool SkStream::readS16(int16_t* i) {
    return this->read(i, sizeof(*i)) == sizeof(*i);
}

bool SkStream::readS32(int32_t* i) {
    return this->read(i, sizeof(*i)) == sizeof(*i);
}

bool SkStream::readScalar(SkScalar* i) {
    return this->read(i, sizeof(*i)) == sizeof(*i);
}

bool SkStream::readBool(bool* b) {
    uint8_t i;
    if (!this->readU8(&i) || i > 1) {
        return false;
    }
    *b = (i != 0);
    return true;
}

bool SkStream::readPackedUInt(size_t* i) {
    uint8_t byte;
    if (!this->readU8(&byte)) {
        return false;
    }
    if (byte == 0xFE) {
        uint16_t i16;
        if (!this->readU16(&i16)) {
            return false;
        }
        *i = i16;
    } else if (byte == 0xFF) {
        uint32_t i32;
        if (!this->readU32(&i32)) {
            return false;
        }
        *i = i32;
    } else {
        *i = byte;
    }
    return true;
}

// ---- SkFILEStream

SkFILEStream::SkFILEStream(std::shared_ptr<FILE> file, size_t end, size_t start, size_t current)
    : fFILE(std::move(file)), fEnd(end), fStart(std::min(start, fEnd)),
      fCurrent(std::clamp(current, fStart, fEnd)) {}

SkFILEStream::SkFILEStream(FILE* file)
    : SkFILEStream(file, file ? fileSize(file) - std::min(fileSize(file), fileTell(file)) : 0) {}

SkFILEStream::SkFILEStream(FILE* file, size_t size)
    : SkFILEStream(std::shared_ptr<FILE>(file,
                                         [](FILE* f) {
                                             if (f) {
                                                 fclose(f);
                                             }
                                         }),
                   file ? saturatingAdd(fileTell(file), size) : 0, file ? fileTell(file) : 0,
                   file ? fileTell(file) : 0) {
    if (!file) {
        fFILE.reset();
    }
}

SkFILEStream::SkFILEStream(const char path[]) : SkFILEStream(path ? fopen(path, "rb") : nullptr) {}

SkFILEStream::~SkFILEStream() {
    this->close();
}

void SkFILEStream::close() {
    fFILE.reset();
    fEnd = 0;
    fStart = 0;
    fCurrent = 0;
}

size_t SkFILEStream::read(void* buffer, size_t size) {
    if (!fFILE) {
        return 0;
    }
    if (size > fEnd - fCurrent) {
        size = fEnd - fCurrent;
    }
    size_t bytesRead = size;
    if (buffer && size) {
        bytesRead = readAt(fFILE.get(), buffer, size, fCurrent);
    }
    fCurrent += bytesRead;
    return bytesRead;
}

bool SkFILEStream::isAtEnd() const {
    if (fCurrent == fEnd) {
        return true;
    }
    return !fFILE || fCurrent >= fileSize(fFILE.get());
}

bool SkFILEStream::rewind() {
    fCurrent = fStart;
    return true;
}

SkStreamAsset* SkFILEStream::onDuplicate() const {
    return new SkFILEStream(fFILE, fEnd, fStart, fStart);
}

size_t SkFILEStream::getPosition() const {
    return fCurrent - fStart;
}

bool SkFILEStream::seek(size_t position) {
    fCurrent = std::min(saturatingAdd(position, fStart), fEnd);
    return true;
}

bool SkFILEStream::move(long offset) {
    if (offset < 0) {
        if (offset == std::numeric_limits<long>::min() ||
            static_cast<unsigned long>(-offset) >= this->getPosition()) {
            fCurrent = fStart;
        } else {
            fCurrent -= static_cast<size_t>(-offset);
        }
    } else {
        fCurrent = std::min(saturatingAdd(fCurrent, static_cast<size_t>(offset)), fEnd);
    }
    return true;
}

SkStreamAsset* SkFILEStream::onFork() const {
    return new SkFILEStream(fFILE, fEnd, fStart, fCurrent);
}

size_t SkFILEStream::getLength() const {
    return fEnd - fStart;
}

// ---- SkMemoryStream

SkMemoryStream::SkMemoryStream() : fData(SkData::MakeEmpty()), fOffset(0) {}

SkMemoryStream::SkMemoryStream(size_t size) : fData(SkData::MakeUninitialized(size)), fOffset(0) {}

SkMemoryStream::SkMemoryStream(const void* src, size_t size, bool copyData)
    : fData(copyData ? SkData::MakeWithCopy(src, size) : SkData::MakeWithoutCopy(src, size)), fOffset(0) {}

SkMemoryStream::SkMemoryStream(sk_sp<SkData> data) : fData(std::move(data)), fOffset(0) {
    if (!fData) {
        fData = SkData::MakeEmpty();
    }
}

std::unique_ptr<SkMemoryStream> SkMemoryStream::MakeCopy(const void* data, size_t length) {
    return std::make_unique<SkMemoryStream>(data, length, true);
}

std::unique_ptr<SkMemoryStream> SkMemoryStream::MakeDirect(const void* data, size_t length) {
    return std::make_unique<SkMemoryStream>(data, length, false);
}

std::unique_ptr<SkMemoryStream> SkMemoryStream::Make(sk_sp<SkData> data) {
    return std::make_unique<SkMemoryStream>(std::move(data));
}

void SkMemoryStream::setMemoryOwned(const void* src, size_t size) {
    fData = SkData::MakeFromMalloc(src, size);
    fOffset = 0;
}

void SkMemoryStream::setMemory(const void* src, size_t size, bool copyData) {
    fData = copyData ? SkData::MakeWithCopy(src, size) : SkData::MakeWithoutCopy(src, size);
    fOffset = 0;
}

void SkMemoryStream::setData(sk_sp<SkData> data) {
    fData = data ? std::move(data) : SkData::MakeEmpty();
    fOffset = 0;
}

void SkMemoryStream::skipToAlign4() {
    fOffset += -static_cast<int>(fOffset) & 0x03;
}

size_t SkMemoryStream::read(void* buffer, size_t size) {
    const size_t dataSize = fData->size();
    if (fOffset >= dataSize) {
        return 0;
    }
    if (size > dataSize - fOffset) {
        size = dataSize - fOffset;
    }
    if (buffer && size) {
        memcpy(buffer, fData->bytes() + fOffset, size);
    }
    fOffset += size;
    return size;
}

size_t SkMemoryStream::peek(void* buffer, size_t size) const {
    const size_t dataSize = fData->size();
    if (fOffset >= dataSize) {
        return 0;
    }
    const size_t bytesToPeek = std::min(size, dataSize - fOffset);
    if (buffer && bytesToPeek) {
        memcpy(buffer, fData->bytes() + fOffset, bytesToPeek);
    }
    return bytesToPeek;
}

bool SkMemoryStream::isAtEnd() const {
    return fOffset >= fData->size();
}

bool SkMemoryStream::rewind() {
    fOffset = 0;
    return true;
}

SkMemoryStream* SkMemoryStream::onDuplicate() const {
    return new SkMemoryStream(fData);
}

size_t SkMemoryStream::getPosition() const {
    return fOffset;
}

bool SkMemoryStream::seek(size_t position) {
    fOffset = std::min(position, fData->size());
    return true;
}

bool SkMemoryStream::move(long offset) {
    if (offset < 0) {
        const size_t back = offset == std::numeric_limits<long>::min() ? std::numeric_limits<size_t>::max()
                                                                       : static_cast<size_t>(-offset);
        return this->seek(back >= fOffset ? 0 : fOffset - back);
    }
    return this->seek(saturatingAdd(fOffset, static_cast<size_t>(offset)));
}

SkMemoryStream* SkMemoryStream::onFork() const {
    auto* that = new SkMemoryStream(fData);
    that->seek(fOffset);
    return that;
}

size_t SkMemoryStream::getLength() const {
    return fData->size();
}

const void* SkMemoryStream::getMemoryBase() {
    return fData->data();
}

const void* SkMemoryStream::getAtPos() {
    return fData->bytes() + fOffset;
}

// ---- SkWStream

SkWStream::~SkWStream() = default;

void SkWStream::flush() {}

bool SkWStream::writeText(const char text[]) {
    return this->write(text, strlen(text));
}

bool SkWStream::writeDecAsText(int32_t dec) {
    SkString tmp;
    tmp.appendS32(dec);
    return this->write(tmp.c_str(), tmp.size());
}

bool SkWStream::writeBigDecAsText(int64_t dec, int minDigits) {
    SkString tmp;
    tmp.appendS64(dec, minDigits);
    return this->write(tmp.c_str(), tmp.size());
}

bool SkWStream::writeHexAsText(uint32_t hex, int digits) {
    SkString tmp;
    tmp.appendHex(hex, digits);
    return this->write(tmp.c_str(), tmp.size());
}

bool SkWStream::writeScalarAsText(SkScalar value) {
    SkString tmp;
    tmp.appendScalar(value);
    return this->write(tmp.c_str(), tmp.size());
}

bool SkWStream::writeScalar(SkScalar value) {
    return this->write(&value, sizeof(value));
}

int SkWStream::SizeOfPackedUInt(size_t value) {
    if (value <= 0xFD) {
        return 1;
    }
    if (value <= 0xFFFF) {
        return 3;
    }
    return 5;
}

bool SkWStream::writePackedUInt(size_t value) {
    uint8_t data[5];
    size_t len = 1;
    if (value <= 0xFD) {
        data[0] = static_cast<uint8_t>(value);
    } else if (value <= 0xFFFF) {
        const uint16_t value16 = static_cast<uint16_t>(value);
        data[0] = 0xFE;
        memcpy(&data[1], &value16, 2);
        len += 2;
    } else {
        const uint32_t value32 = static_cast<uint32_t>(value);
        data[0] = 0xFF;
        memcpy(&data[1], &value32, 4);
        len += 4;
    }
    return this->write(data, len);
}

bool SkWStream::writeStream(SkStream* stream, size_t length) {
    char scratch[1024];
    const size_t MAX = sizeof(scratch);
    while (length != 0) {
        size_t n = length;
        if (n > MAX) {
            n = MAX;
        }
        if (stream->read(scratch, n) != n) {
            return false;
        }
        if (!this->write(scratch, n)) {
            return false;
        }
        length -= n;
    }
    return true;
}

// ---- SkFILEWStream

SkFILEWStream::SkFILEWStream(const char path[]) : fFILE(path ? fopen(path, "wb") : nullptr) {}

SkFILEWStream::~SkFILEWStream() {
    if (fFILE) {
        fclose(fFILE);
    }
}

size_t SkFILEWStream::bytesWritten() const {
    return fFILE ? fileTell(fFILE) : 0;
}

bool SkFILEWStream::write(const void* buffer, size_t size) {
    if (fFILE == nullptr) {
        return false;
    }
    if (size && fwrite(buffer, 1, size, fFILE) != size) {
        // A failed write leaves the file in an unknown state; stop writing to it.
        fclose(fFILE);
        fFILE = nullptr;
        return false;
    }
    return true;
}

void SkFILEWStream::flush() {
    if (fFILE) {
        fflush(fFILE);
    }
}

void SkFILEWStream::fsync() {
    this->flush();
    if (fFILE) {
        ::fsync(fileno(fFILE));
    }
}

// ---- SkDynamicMemoryWStream

SkDynamicMemoryWStream::SkDynamicMemoryWStream(SkDynamicMemoryWStream&& other)
    : fBytes(std::move(other.fBytes)) {
    other.fBytes.clear();
}

SkDynamicMemoryWStream& SkDynamicMemoryWStream::operator=(SkDynamicMemoryWStream&& other) {
    if (this != &other) {
        fBytes = std::move(other.fBytes);
        other.fBytes.clear();
    }
    return *this;
}

SkDynamicMemoryWStream::~SkDynamicMemoryWStream() = default;

void SkDynamicMemoryWStream::reset() {
    fBytes = {};
}

size_t SkDynamicMemoryWStream::bytesWritten() const {
    return fBytes.size();
}

bool SkDynamicMemoryWStream::write(const void* buffer, size_t count) {
    if (count > 0) {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        fBytes.insert(fBytes.end(), bytes, bytes + count);
    }
    return true;
}

bool SkDynamicMemoryWStream::read(void* buffer, size_t offset, size_t count) {
    if (offset > fBytes.size() || count > fBytes.size() - offset) {
        return false;
    }
    if (count) {
        memcpy(buffer, fBytes.data() + offset, count);
    }
    return true;
}

void SkDynamicMemoryWStream::copyTo(void* dst) const {
    if (!fBytes.empty()) {
        memcpy(dst, fBytes.data(), fBytes.size());
    }
}

bool SkDynamicMemoryWStream::writeToStream(SkWStream* dst) const {
    return dst->write(fBytes.data(), fBytes.size());
}

void SkDynamicMemoryWStream::copyToAndReset(void* dst) {
    this->copyTo(dst);
    this->reset();
}

bool SkDynamicMemoryWStream::writeToAndReset(SkWStream* dst) {
    const bool result = this->writeToStream(dst);
    this->reset();
    return result;
}

bool SkDynamicMemoryWStream::writeToAndReset(SkDynamicMemoryWStream* dst) {
    if (dst == this) {
        return true;
    }
    if (dst->fBytes.empty()) {
        dst->fBytes = std::move(fBytes);
    } else {
        dst->fBytes.insert(dst->fBytes.end(), fBytes.begin(), fBytes.end());
    }
    this->reset();
    return true;
}

void SkDynamicMemoryWStream::prependToAndReset(SkDynamicMemoryWStream* dst) {
    if (dst == this) {
        return;
    }
    dst->fBytes.insert(dst->fBytes.begin(), fBytes.begin(), fBytes.end());
    this->reset();
}

sk_sp<SkData> SkDynamicMemoryWStream::detachAsData() {
    sk_sp<SkData> data = SkData::MakeWithCopy(fBytes.data(), fBytes.size());
    this->reset();
    return data;
}

std::unique_ptr<SkStreamAsset> SkDynamicMemoryWStream::detachAsStream() {
    return std::make_unique<SkMemoryStream>(this->detachAsData());
}

void SkDynamicMemoryWStream::padToAlign4() {
    const size_t padBytes = (4 - (fBytes.size() & 3)) & 3;
    fBytes.insert(fBytes.end(), padBytes, 0);
}
