#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkString.h"

#include <string>
#include <vector>

class SkWStream;

namespace skc {

// Writes XML elements to a stream, indenting nested elements unless asked not to.
class SvgWriter {
public:
    SvgWriter(SkWStream* stream, bool pretty) : fStream(stream), fPretty(pretty) {}

    void declaration();
    void start(const char* name);
    // Attribute values are escaped.
    void attribute(const char* name, const std::string& value);
    void attribute(const char* name, float value);
    // Ends the element started last (self-closing when it has no children).
    void end();
    int depth() const { return static_cast<int>(fOpen.size()); }

    // Numbers as SVG reads them: the shortest text that reads back as the same float.
    static std::string Number(float value);
    static std::string Matrix(const SkMatrix& matrix);

private:
    void write(const std::string& text);
    void closeStartTag();
    void newLine(int depth);

    SkWStream* fStream;
    bool fPretty;
    // Elements open, and whether each has children yet.
    std::vector<std::pair<std::string, bool>> fOpen;
    bool fInStartTag = false;
};

} // namespace skc
