#pragma once

// Whether a character ends a CSV row: the terminator -2 (the byte 0xFE) stands for any line end,
// a carriage return or a line feed; any other terminator matches only itself.
bool isCsvTerminator(char character, char terminator);
