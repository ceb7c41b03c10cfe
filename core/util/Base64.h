#pragma once

#include <string>

// Standard base64 with "=" padding and no line breaks.
std::string base64_encode(unsigned char const* bytes, unsigned int count);

// Decodes up to the first "=" or foreign character (a space, a line break...) and
// ignores the rest; never fails, so malformed text yields the bytes of its valid prefix.
std::string base64_decode(std::string const& text);
