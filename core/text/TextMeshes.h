#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/text/TextDocument.h"

// TextDocument.h declares the three mesh functions of text documents:
// - getMeshFromTextDocument: glyph outlines as a tree root → lines → words → glyphs (words end
//   at glyphs without an outline), each glyph placed by its transform, y up;
// - visitMeshFromTextDocument: every glyph mesh of such a tree with its flat text offset;
// - getBackgroundFromTextDocument: boxes per line, word, character, block of paragraphs or the
//   whole text, padded and stretched above and below, for the items an index list selects.
namespace orrery {

enum class TextBackgroundMode : short {
    Line = 0,
    Word = 1,
    Character = 2,
    Block = 3,
    All = 4,
};

} // namespace orrery
