#include "core/scene/assets/CsvReader.h"

#include <stdexcept>

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

CsvReader::CsvReader(std::istream& stream) : input(stream) {
    if (!input.good())
        throw std::runtime_error("Something is wrong with input stream");
    field.reserve(1024);
    buffer = std::make_unique<char[]>(kBlockSize);
}

bool CsvReader::usedUp() {
    if (cursor == available && !endOfInput) {
        cursor = 0;
        input.read(buffer.get(), std::streamsize(kBlockSize));
        available = size_t(input.gcount());
        // The end of the stream, and equally a read that failed before it: stale bytes are never used.
        if (!input)
            endOfInput = true;
    }
    return endOfInput && cursor == available;
}

void CsvReader::consumeLineFeedAfter(char lineEnd) {
    if (lineEnd == '\r' && !usedUp() && buffer[cursor] == '\n')
        ++cursor;
}

CsvField CsvReader::nextField() {
    if (state == ReaderState::Finished)
        return {CsvField::End, {}};
    field.clear();
    for (;;) {
        if (usedUp()) {
            state = ReaderState::Finished;
            return field.empty() ? CsvField{CsvField::End, {}} : CsvField{CsvField::Data, field};
        }
        const char c = buffer[cursor];
        switch (state) {
        case ReaderState::StartOfField:
            ++cursor;
            if (isLineEnd(c)) {
                consumeLineFeedAfter(c);
                return {CsvField::RowEnd, {}};
            }
            if (c == quote) {
                state = ReaderState::InQuotedField;
            } else if (c == delimiter) {
                return {CsvField::Data, field};
            } else {
                field += c;
                state = ReaderState::InField;
            }
            break;
        case ReaderState::InField:
            ++cursor;
            if (isLineEnd(c)) {
                consumeLineFeedAfter(c);
                state = ReaderState::EndOfRow;
                return {CsvField::Data, field};
            }
            if (c == delimiter) {
                state = ReaderState::StartOfField;
                return {CsvField::Data, field};
            }
            field += c;
            break;
        case ReaderState::InQuotedField:
            ++cursor;
            if (c == quote)
                state = ReaderState::AfterQuote;
            else
                field += c;
            break;
        case ReaderState::AfterQuote:
            ++cursor;
            if (isLineEnd(c)) {
                consumeLineFeedAfter(c);
                state = ReaderState::EndOfRow;
                return {CsvField::Data, field};
            }
            if (c == quote) {
                field += c;
                state = ReaderState::InQuotedField;
            } else if (c == delimiter) {
                state = ReaderState::StartOfField;
                return {CsvField::Data, field};
            } else {
                field += c;
                state = ReaderState::InField;
            }
            break;
        case ReaderState::EndOfRow:
            state = ReaderState::StartOfField;
            return {CsvField::RowEnd, {}};
        case ReaderState::Finished:
            return {CsvField::End, {}};
        }
    }
}

void CsvRowIterator::begin() {
    current.reserve(50);
    rowNumber = 0;
    advance();
}

void CsvRowIterator::advance() {
    size_t count = 0;
    for (;;) {
        const CsvField field = reader.nextField();
        if (field.kind == CsvField::Data) {
            if (count < current.size())
                current[count].assign(field.text);
            else
                current.emplace_back(field.text);
            ++count;
            continue;
        }
        current.resize(count);
        rowNumber = field.kind == CsvField::RowEnd ? rowNumber + 1 : -1;
        return;
    }
}
