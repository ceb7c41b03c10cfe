#include "core/scene/assets/CsvAsset.h"

#include "core/scene/assets/CsvReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <locale.h>
#include <numeric>

namespace {

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// strtod in the C locale: the decimal point is "." whatever locale the application set.
double readNumber(const char* text, char** end) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, end, cLocale);
}

double cellValue(const std::string& cell, char decimalSeparator) {
    return parseCsvNumber(cell, decimalSeparator).value_or(0.0);
}

// Each cell's position in the given stable order, as decimal text.
std::vector<std::string> positions(const std::vector<size_t>& sorted) {
    std::vector<std::string> order(sorted.size());
    for (size_t position = 0; position < sorted.size(); ++position)
        order[sorted[position]] = std::to_string(position);
    return order;
}

void finishColumn(CsvColumn& column, bool factorize, char decimalSeparator) {
    const auto filled = std::find_if(column.rows.rbegin(), column.rows.rend(),
                                     [](const std::string& cell) { return !cell.empty(); });
    if (filled == column.rows.rend())
        column.numeric = false;
    else
        column.length = size_t(column.rows.rend() - filled);

    if (factorize) {
        std::vector<std::string> distinct = column.rows;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        column.codes.clear();
        for (const std::string& cell : column.rows)
            column.codes.push_back(
                int(std::lower_bound(distinct.begin(), distinct.end(), cell) - distinct.begin()));
    }

    std::vector<size_t> sorted(column.rows.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    if (column.numeric) {
        std::vector<double> values;
        values.reserve(column.rows.size());
        for (std::string& cell : column.rows) {
            if (cell.empty())
                cell = "0";
            values.push_back(cellValue(cell, decimalSeparator));
        }
        column.min = column.max = values.front();
        for (double value : values) {
            if (value < column.min)
                column.min = value;
            if (value > column.max)
                column.max = value;
        }
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](size_t a, size_t b) { return values[a] < values[b]; });
    } else {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](size_t a, size_t b) { return column.rows[a] < column.rows[b]; });
    }
    column.order = positions(sorted);
}

} // namespace

bool CsvAsset::parseCSV(std::istream& input) {
    CsvReader reader(input);
    reader.setDelimiter(delimiter);
    reader.setQuote(quote);
    CsvRowIterator rows(reader);
    bool header = true;
    for (rows.begin(); rows.valid(); rows.advance()) {
        if (columns.empty())
            columns[0];
        int i = 0;
        for (const std::string& field : rows.row()) {
            std::string cell = trimmed(field);
            CsvColumn& column = columns[i++];
            if (header) {
                column.name = std::move(cell);
                continue;
            }
            if (column.numeric && !cell.empty() && !parseCsvNumber(cell, decimalSeparator))
                column.numeric = false;
            column.rows.push_back(std::move(cell));
        }
        header = false;
    }
    for (auto& [index, column] : columns)
        finishColumn(column, factorize, decimalSeparator);
    jsonConvertion();
    return true;
}

void CsvAsset::jsonConvertion() {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [index, column] : columns)
        table[column.name] = {{"min", column.min}, {"max", column.max}, {"rows", column.rows}};
    json = table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<double> parseCsvNumber(const std::string& text, char decimalSeparator) {
    std::string cell = text;
    if (decimalSeparator != '.') {
        std::replace(cell.begin(), cell.end(), '.', ' ');
        std::replace(cell.begin(), cell.end(), decimalSeparator, '.');
    }
    cell.erase(std::remove_if(cell.begin(), cell.end(), [](unsigned char c) { return isSpace(c); }),
               cell.end());
    double multiplier = 1;
    if (!cell.empty()) {
        switch (cell.back()) {
        case 'B':
            multiplier = 1e9;
            break;
        case 'M':
            multiplier = 1e6;
            break;
        case 'k':
            multiplier = 1e3;
            break;
        default:
            break;
        }
    }
    cell.erase(std::remove_if(cell.begin(), cell.end(),
                              [](unsigned char c) {
                                  return !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
                              }),
               cell.end());
    char* end = nullptr;
    const double value = readNumber(cell.c_str(), &end);
    if (end == cell.c_str())
        return std::nullopt;
    return value * multiplier;
}
