#pragma once

#include "include/core/SkScalar.h"
#include "modules/skparagraph/include/Run.h"

#include <span>
#include <vector>

namespace skc {

// Where one line of clusters ends: [start, trimmedEnd) shows, [trimmedEnd, end) is white space
// that hangs past the line's width.
struct LineBreak {
    size_t start;
    size_t trimmedEnd;
    size_t end;
    SkScalar width;
    SkScalar widthWithSpaces;
    bool hardBreak;
};

// Widths compare as rounded to hundredths, so a line as wide as the limit fits.
bool exceedsWidth(SkScalar width, SkScalar maxWidth);

// Fills lines greedily, breaking where the text allows. A word that does not fit on a line of
// its own (or that starts with several clusters on a line that has no room for it) is split
// between graphemes; a grapheme wider than the line gets a line of its own. White space after
// a line's last word stays on that line. An unbounded width never wraps.
std::vector<LineBreak> breakLines(std::span<const skia::textlayout::Cluster> clusters, SkScalar maxWidth);

} // namespace skc
