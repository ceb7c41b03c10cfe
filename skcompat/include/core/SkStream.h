#pragma once

#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class SkStreamAsset;

// Sequential byte source. Subclasses add rewinding, seeking, a known length and direct
// memory access, in that order of capability.
class SK_API SkStream {
public:
    virtual ~SkStream() = default;
    SkStream() = default;
    SkStream(const SkStream&) = delete;
    SkStream& operator=(const SkStream&) = delete;

    // The file's contents as a stream, or null when it cannot be read.
    static std::unique_ptr<SkStreamAsset> MakeFromFile(const char path[]);

    // Reads up to size bytes (skipping them when buffer is null); returns the count read.
    virtual size_t read(void* buffer, size_t size) = 0;

    size_t skip(size_t size) { return this->read(nullptr, size); }

    // Reads without advancing; returns 0 when the stream cannot peek.
    virtual size_t peek(void* /*buffer*/, size_t /*size*/) const { return 0; }

    virtual bool isAtEnd() const = 0;

    [[nodiscard]] bool readS8(int8_t*);
    [[nodiscard]] bool readS16(int16_t*);
    [[nodiscard]] bool readS32(int32_t*);
    [[nodiscard]] bool readU8(uint8_t* i) { return this->readS8(reinterpret_cast<int8_t*>(i)); }
    [[nodiscard]] bool readU16(uint16_t* i) { return this->readS16(reinterpret_cast<int16_t*>(i)); }
    [[nodiscard]] bool readU32(uint32_t* i) { return this->readS32(reinterpret_cast<int32_t*>(i)); }
    // Fails on bytes other than 0 and 1.
    [[nodiscard]] bool readBool(bool* b);
    [[nodiscard]] bool readScalar(SkScalar*);
    [[nodiscard]] bool readPackedUInt(size_t*);

    virtual bool rewind() { return false; }

    // A new stream over the same data, positioned at the start.
    std::unique_ptr<SkStream> duplicate() const { return std::unique_ptr<SkStream>(this->onDuplicate()); }
    // A new stream over the same data, at the same position.
    std::unique_ptr<SkStream> fork() const { return std::unique_ptr<SkStream>(this->onFork()); }

    virtual bool hasPosition() const { return false; }
    virtual size_t getPosition() const { return 0; }
    // Positions are clamped to the stream's length.
    virtual bool seek(size_t /*position*/) { return false; }
    virtual bool move(long /*offset*/) { return false; }

    virtual bool hasLength() const { return false; }
    virtual size_t getLength() const { return 0; }

    virtual const void* getMemoryBase() { return nullptr; }
    virtual sk_sp<SkData> getData() const { return nullptr; }

private:
    virtual SkStream* onDuplicate() const { return nullptr; }
    virtual SkStream* onFork() const { return nullptr; }
};

class SK_API SkStreamRewindable : public SkStream {
public:
    bool rewind() override = 0;
    std::unique_ptr<SkStreamRewindable> duplicate() const {
        return std::unique_ptr<SkStreamRewindable>(this->onDuplicate());
    }

private:
    SkStreamRewindable* onDuplicate() const override = 0;
};

class SK_API SkStreamSeekable : public SkStreamRewindable {
public:
    std::unique_ptr<SkStreamSeekable> duplicate() const {
        return std::unique_ptr<SkStreamSeekable>(this->onDuplicate());
    }
    bool hasPosition() const override { return true; }
    size_t getPosition() const override = 0;
    bool seek(size_t position) override = 0;
    bool move(long offset) override = 0;
    std::unique_ptr<SkStreamSeekable> fork() const {
        return std::unique_ptr<SkStreamSeekable>(this->onFork());
    }

private:
    SkStreamSeekable* onDuplicate() const override = 0;
    SkStreamSeekable* onFork() const override = 0;
};

class SK_API SkStreamAsset : public SkStreamSeekable {
public:
    bool hasLength() const override { return true; }
    size_t getLength() const override = 0;
    std::unique_ptr<SkStreamAsset> duplicate() const {
        return std::unique_ptr<SkStreamAsset>(this->onDuplicate());
    }
    std::unique_ptr<SkStreamAsset> fork() const { return std::unique_ptr<SkStreamAsset>(this->onFork()); }

private:
    SkStreamAsset* onDuplicate() const override = 0;
    SkStreamAsset* onFork() const override = 0;
};

class SK_API SkStreamMemory : public SkStreamAsset {
public:
    const void* getMemoryBase() override = 0;
    std::unique_ptr<SkStreamMemory> duplicate() const {
        return std::unique_ptr<SkStreamMemory>(this->onDuplicate());
    }
    std::unique_ptr<SkStreamMemory> fork() const { return std::unique_ptr<SkStreamMemory>(this->onFork()); }

private:
    SkStreamMemory* onDuplicate() const override = 0;
    SkStreamMemory* onFork() const override = 0;
};

// Reads a file, or a window of one. Duplicates and forks share the FILE and read it with
// positioned reads, so they do not disturb each other.
class SK_API SkFILEStream : public SkStreamAsset {
public:
    explicit SkFILEStream(const char path[] = nullptr);
    // Takes ownership of file and reads from its current position to its end.
    explicit SkFILEStream(FILE* file);
    // Takes ownership of file and reads size bytes from its current position.
    explicit SkFILEStream(FILE* file, size_t size);
    ~SkFILEStream() override;

    static std::unique_ptr<SkFILEStream> Make(const char path[]) {
        auto stream = std::make_unique<SkFILEStream>(path);
        return stream->isValid() ? std::move(stream) : nullptr;
    }

    bool isValid() const { return fFILE != nullptr; }

    void close();

    size_t read(void* buffer, size_t size) override;
    bool isAtEnd() const override;

    bool rewind() override;
    std::unique_ptr<SkStreamAsset> duplicate() const {
        return std::unique_ptr<SkStreamAsset>(this->onDuplicate());
    }

    size_t getPosition() const override;
    bool seek(size_t position) override;
    bool move(long offset) override;

    std::unique_ptr<SkStreamAsset> fork() const { return std::unique_ptr<SkStreamAsset>(this->onFork()); }

    size_t getLength() const override;

private:
    SkFILEStream(std::shared_ptr<FILE>, size_t end, size_t start, size_t current);

    SkStreamAsset* onDuplicate() const override;
    SkStreamAsset* onFork() const override;

    std::shared_ptr<FILE> fFILE;
    // Absolute file offsets.
    size_t fEnd;
    size_t fStart;
    size_t fCurrent;
};

class SK_API SkMemoryStream : public SkStreamMemory {
public:
    SkMemoryStream();
    // A stream over length bytes of uninitialised memory.
    SkMemoryStream(size_t length);
    // Without copyData the caller keeps data alive for the stream's lifetime.
    SkMemoryStream(const void* data, size_t length, bool copyData = false);
    SkMemoryStream(sk_sp<SkData> data);

    static std::unique_ptr<SkMemoryStream> MakeCopy(const void* data, size_t length);
    static std::unique_ptr<SkMemoryStream> MakeDirect(const void* data, size_t length);
    static std::unique_ptr<SkMemoryStream> Make(sk_sp<SkData> data);

    // Replaces the contents and rewinds.
    virtual void setMemory(const void* data, size_t length, bool copyData = false);
    // Takes ownership of sk_malloc'ed data.
    void setMemoryOwned(const void* data, size_t length);

    sk_sp<SkData> asData() const { return fData; }
    void setData(sk_sp<SkData> data);

    void skipToAlign4();
    const void* getAtPos();

    size_t read(void* buffer, size_t size) override;
    bool isAtEnd() const override;

    size_t peek(void* buffer, size_t size) const override;

    bool rewind() override;

    std::unique_ptr<SkMemoryStream> duplicate() const {
        return std::unique_ptr<SkMemoryStream>(this->onDuplicate());
    }

    size_t getPosition() const override;
    bool seek(size_t position) override;
    bool move(long offset) override;

    std::unique_ptr<SkMemoryStream> fork() const { return std::unique_ptr<SkMemoryStream>(this->onFork()); }

    size_t getLength() const override;

    const void* getMemoryBase() override;

    sk_sp<SkData> getData() const override { return fData; }

private:
    SkMemoryStream* onDuplicate() const override;
    SkMemoryStream* onFork() const override;

    sk_sp<SkData> fData;
    size_t fOffset;
};

// Byte sink.
class SK_API SkWStream {
public:
    virtual ~SkWStream();
    SkWStream() = default;
    SkWStream(const SkWStream&) = delete;
    SkWStream& operator=(const SkWStream&) = delete;

    // Returns false when not every byte could be written.
    virtual bool write(const void* buffer, size_t size) = 0;
    virtual void flush();
    virtual size_t bytesWritten() const = 0;

    bool write8(U8CPU value) {
        uint8_t v = static_cast<uint8_t>(value);
        return this->write(&v, 1);
    }
    bool write16(U16CPU value) {
        uint16_t v = static_cast<uint16_t>(value);
        return this->write(&v, 2);
    }
    bool write32(uint32_t v) { return this->write(&v, 4); }

    bool writeText(const char text[]);
    bool newline() { return this->write("\n", 1); }

    bool writeDecAsText(int32_t);
    bool writeBigDecAsText(int64_t, int minDigits = 0);
    bool writeHexAsText(uint32_t, int minDigits = 0);
    bool writeScalarAsText(SkScalar);

    bool writeBool(bool v) { return this->write8(v); }
    bool writeScalar(SkScalar);
    // 1, 3 or 5 bytes: values below 0xFE as one byte, else a marker byte and 16 or 32 bits.
    bool writePackedUInt(size_t);

    // Copies length bytes from input; false when the input runs short.
    bool writeStream(SkStream* input, size_t length);

    static int SizeOfPackedUInt(size_t value);
};

class SK_API SkNullWStream : public SkWStream {
public:
    SkNullWStream() : fBytesWritten(0) {}

    bool write(const void*, size_t n) override {
        fBytesWritten += n;
        return true;
    }
    void flush() override {}
    size_t bytesWritten() const override { return fBytesWritten; }

private:
    size_t fBytesWritten;
};

class SK_API SkFILEWStream : public SkWStream {
public:
    explicit SkFILEWStream(const char path[]);
    ~SkFILEWStream() override;

    bool isValid() const { return fFILE != nullptr; }

    bool write(const void* buffer, size_t size) override;
    void flush() override;
    void fsync();
    size_t bytesWritten() const override;

private:
    FILE* fFILE;
};

// Collects written bytes in memory.
class SK_API SkDynamicMemoryWStream : public SkWStream {
public:
    SkDynamicMemoryWStream() = default;
    SkDynamicMemoryWStream(SkDynamicMemoryWStream&&);
    SkDynamicMemoryWStream& operator=(SkDynamicMemoryWStream&&);
    ~SkDynamicMemoryWStream() override;

    bool write(const void* buffer, size_t size) override;
    size_t bytesWritten() const override;

    // Copies size bytes from offset; false when that range was not written.
    bool read(void* buffer, size_t offset, size_t size);

    // dst must hold bytesWritten() bytes.
    void copyTo(void* dst) const;
    bool writeToStream(SkWStream* dst) const;

    void copyToAndReset(void* dst);
    bool writeToAndReset(SkWStream* dst);
    bool writeToAndReset(SkDynamicMemoryWStream* dst);
    void prependToAndReset(SkDynamicMemoryWStream* dst);

    // The written bytes, leaving this stream empty.
    sk_sp<SkData> detachAsData();
    std::unique_ptr<SkStreamAsset> detachAsStream();

    void reset();
    void padToAlign4();

private:
    std::vector<uint8_t> fBytes;
};
