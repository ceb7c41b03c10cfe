#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Reads the narrow kind of PNG that uncompressed writers produce (8-bit RGBA, stored DEFLATE blocks,
// no row filters) by copying and premultiplying, into rows of width x height pixels at dst, row r at
// r x dstRowBytes: R, G, B, A when dstIsRGBA, else B, G, R, A. Any other file, or one that does not
// hold exactly those pixels, gives an error text; nothing is read or written outside the file and the
// rows, and nothing is logged.
std::optional<std::string> decodeTurboPNG(uint8_t* dst, uint32_t width, uint32_t height, int32_t dstRowBytes,
                                          const uint8_t* png, uint32_t pngSize, bool dstIsRGBA);

// One row of count bytes of straight R, G, B, A into premultiplied R, G, B, A (or B, G, R, A).
void premultiplyRow(uint8_t* dst, const uint8_t* src, size_t count);
void premultiplyRowSwapped(uint8_t* dst, const uint8_t* src, size_t count);
