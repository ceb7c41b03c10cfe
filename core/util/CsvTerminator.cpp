#include "core/util/CsvTerminator.h"

bool isCsvTerminator(char character, char terminator) {
    if (terminator == char(-2))
        return character == '\r' || character == '\n';
    return character == terminator;
}
