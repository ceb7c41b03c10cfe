#pragma once

#include "core/scene/assets/AssetData.h"

#include <cstddef>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One column of a table, by its header.
struct CsvColumn {
    std::string name;
    // The cells in row order; the empty cells of a numeric column read "0".
    std::vector<std::string> rows;
    // For each cell, its position (from 0) in the column sorted ascending, as decimal text.
    std::vector<std::string> order;
    double min = 0;
    double max = 0;
    bool numeric = true;
    // With factorize: each cell's index among the column's distinct texts in ascending order.
    std::vector<int> codes;
    // Cells up to and including the last one that is not empty.
    size_t length = 0;
};

// The data of a CSV file or a downloaded spreadsheet: named columns, read once, that know whether
// they hold numbers, their range and their sort order, and the whole table as JSON text.
class CsvAsset : public AssetData {
public:
    // Adds the stream's rows to the columns (the first row names them) and refreshes the JSON.
    // Throws the reader's std::runtime_error for a stream that is not good, before anything changes.
    bool parseCSV(std::istream& input);
    // The columns as one JSON object, by name, each with "min", "max" and "rows".
    void jsonConvertion();

    std::string json;
    std::map<int, CsvColumn> columns;
    bool factorize = false;
    char quote = '"';
    char delimiter = ',';
    char decimalSeparator = '.';
};

// A cell as a number: whitespace, currency and percent signs and other letters are ignored, "."
// separates thousands when the decimal separator is another character, and a final "k", "M" or "B"
// multiplies by a thousand, a million or a billion. None when no number leads what is left.
std::optional<double> parseCsvNumber(const std::string& text, char decimalSeparator);
