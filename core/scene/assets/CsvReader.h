#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ReaderState { StartOfField, InField, InQuotedField, AfterQuote, EndOfRow, Finished };

// One step of the reader: a field's text (valid until the next step), the end of a row, or the end
// of the input.
struct CsvField {
    enum Kind { Data, RowEnd, End };
    Kind kind = End;
    std::string_view text;
};

// Splits delimiter-separated bytes into fields and rows. Quoted fields may hold delimiters and line
// ends, a doubled quote inside one stands for itself; a carriage return, a line feed or the pair
// ends a row. Nothing is decoded or trimmed, and malformed text is never an error. The stream is
// read in blocks and once, from start to end; it must outlive the reader.
class CsvReader {
public:
    // Throws std::runtime_error when the stream is not good.
    explicit CsvReader(std::istream& input);

    void setDelimiter(char value) { delimiter = value; }
    void setQuote(char value) { quote = value; }

    CsvField nextField();

private:
    static constexpr size_t kBlockSize = 131072;

    // Reads the next block when the current one is used up; true when no byte is left.
    bool usedUp();
    // After a carriage return, a line feed that follows (in this block or the next) belongs to it.
    void consumeLineFeedAfter(char lineEnd);

    std::istream& input;
    char delimiter = ',';
    char quote = '"';
    ReaderState state = ReaderState::StartOfField;
    std::string field;
    std::unique_ptr<char[]> buffer;
    size_t cursor = kBlockSize;
    size_t available = kBlockSize;
    bool endOfInput = false;
};

// The rows of a reader:
//     for (rows.begin(); rows.valid(); rows.advance()) use(rows.row());
// A last row without a line end is still delivered; the row's strings are reused from row to row.
class CsvRowIterator {
public:
    explicit CsvRowIterator(CsvReader& reader) : reader(reader) {}

    void begin();
    void advance();
    bool valid() const { return rowNumber != -1 || !current.empty(); }
    // Valid until the next advance().
    const std::vector<std::string>& row() const { return current; }

private:
    CsvReader& reader;
    std::vector<std::string> current;
    // -1 once the input is used up.
    int rowNumber = 0;
};
