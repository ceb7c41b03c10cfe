#pragma once

#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/Run.h"
#include "modules/skparagraph/include/TextStyle.h"
#include "src/paragraph/TextAnalysis.h"

#include <span>
#include <string_view>
#include <vector>

namespace skc {

// Shapes a paragraph into runs in text order: the text is cut by bidi level, then by style
// blocks whose fonts differ, then by font, and HarfBuzz shapes each script run. Each block
// tries the faces of its families in order; what they leave without glyphs tries fallback faces
// that the collection finds for its characters, and what nothing covers keeps the first face's
// missing-glyph boxes.
std::vector<skia::textlayout::Run> shapeParagraph(std::string_view text, const TextAnalysis& analysis,
                                                  std::span<const skia::textlayout::Block> blocks,
                                                  skia::textlayout::FontCollection& fonts);

} // namespace skc
