#pragma once

#include "core/geometry/Rect.h"
#include "core/text/NamedFont.h"
#include "core/text/ParagraphShaping.h"
#include "core/text/RichText.h"
#include "core/text/TextAlignment.h"
#include "core/text/TextPosition.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PolyMesh;

namespace orrery {

// Document-wide text settings.
struct TextStyle {
    // Extra space at word boundaries.
    double wordSpacing = 0;
    // Every line set on a grid of cells as wide as the run font's widest character times the
    // multiplier.
    bool forceMonospace = false;
    double monospaceMultiplier = 1.0;
};

class TextDocument;
PolyMesh getMeshFromTextDocument(TextDocument& document);
void visitMeshFromTextDocument(TextDocument& document, PolyMesh& mesh,
                               const std::function<void(size_t, PolyMesh&)>& fn);
PolyMesh getBackgroundFromTextDocument(TextDocument& document, double ascenderAdjustment,
                                       double descenderAdjustment, num2<double> padding, short mode,
                                       const std::vector<int>& indices);

// Editable rich text laid out in a box: a list of paragraphs (rich text without line feeds,
// each with its cached shaping), fixed or automatic width and height, alignment, spacing and
// automatic scaling to fit the box. Layout is lazy: changes mark the document dirty and the next
// query that needs geometry shapes again. Geometry is computed with y down; what is handed to
// the scene (boxes, caret and glyph rectangles) has y up. Queries update the caches, so a
// document must not be used from two threads at once.
class TextDocument {
public:
    struct Paragraph {
        RichText text;
        ShapedParagraph shaped;
        bool clean = false;
    };

    TextDocument();

    // Switches automatic width (height) off; nothing changes when the value is the current one
    // and automatic sizing is already off.
    void setBoxWidth(double width);
    void setBoxHeight(double height);
    // These only store the value: a laid-out document needs another change to reshape.
    void setAutoWidth(bool value) { autoWidth = value; }
    void setAutoHeight(bool value) { autoHeight = value; }
    void setAutoScale(bool value) { autoScale = value; }
    void setAllowWordBreaks(bool value) { allowWordBreaks = value; }
    void setAutoScaleFactor(double value) { autoScaleFactor = value; }
    bool getAutoWidth() const { return autoWidth; }
    // Baseline alignment sizes the box to the text whatever the setting.
    bool getAutoHeight() const { return autoHeight || verticalAlignment == VAlign::Baseline; }
    bool getAutoScale() const { return autoScale; }
    bool getAllowWordBreaks() const { return allowWordBreaks; }
    double getAutoScaleFactor() const { return autoScaleFactor; }

    void setTextStyle(const TextStyle& style);
    void setVerticalAlignment(VAlign alignment);
    void setHorizontalAlignment(HAlign alignment);
    HAlign horizontalAlignment() const;
    void setLineSpacing(double spacing);

    // Brings every cache up to date; nothing to do while the document is clean.
    void reshapeText() const;
    // The box of the text, y up.
    orrery::Rect getTextBox() const;

    std::string getText() const;
    std::string getText(TextPosition from, TextPosition to) const;
    RichText getRichText() const;
    const RichText& getRichText(size_t i) const { return paragraphs[i].text; }
    const ShapedParagraph& getShapedParagraph(size_t i) const { return paragraphs[i].shaped; }

    // Inserts text (split into paragraphs at line feeds) and returns the position after it;
    // empty or invalid UTF-8 text is ignored.
    TextPosition insert(TextPosition position, std::string_view newText);
    TextPosition insertRichText(TextPosition position, const RichText& newText);
    // Removes the text between the positions, joining paragraphs; returns the start.
    TextPosition remove(TextPosition from, TextPosition to);
    void setFont(const NamedFont& font, TextPosition from, TextPosition to);
    void setLetterSpacing(double spacing, TextPosition from, TextPosition to);

    // Clamps the position to the document and to a character boundary.
    TextPosition fixupPosition(TextPosition& position) const;
    TextPosition endPosition() const;
    // Offsets in the text whose paragraphs are joined by one line feed each.
    size_t positionToTextIndex(TextPosition position) const;
    TextPosition textIndexToPosition(size_t index) const;
    SkRect getGlyphRect(TextPosition position) const;
    SkRect getCaretRect(TextPosition position) const;
    // The position nearest a point in document coordinates (y down).
    TextPosition getPosition(SkPoint point) const;
    // Moves over the caches as they are, without reshaping.
    TextPosition getNext(TextNavigation move, TextPosition position) const;
    TextPosition getNextOnBackspace(TextPosition position) const;
    std::pair<TextPosition, TextPosition> getWordFromPosition(const TextPosition& position) const;
    std::vector<SkRect> getSelectionRects(TextPosition from, TextPosition to) const;

private:
    friend PolyMesh getMeshFromTextDocument(TextDocument& document);
    friend void visitMeshFromTextDocument(TextDocument& document, PolyMesh& mesh,
                                          const std::function<void(size_t, PolyMesh&)>& fn);
    friend PolyMesh getBackgroundFromTextDocument(TextDocument& document, double ascenderAdjustment,
                                                  double descenderAdjustment, num2<double> padding,
                                                  short mode, const std::vector<int>& indices);

    void reshapeAll() const;
    void updateLayout() const;
    void markDirty(const Paragraph& paragraph) const;
    void markAllDirty() const;
    // Shapes the paragraphs that are not clean at the scale and stacks all of them.
    void shapePass(double scale) const;
    // Whether, with word breaks disallowed, some word is split across lines.
    bool wordBreakTest() const;
    // Shapes at the largest scale between a (fits) and b (does not) that 9 halvings find.
    double bisectScale(double fits, double overflows) const;
    bool fits() const;
    template <typename Setter> void forRange(TextPosition from, TextPosition to, Setter setter);

    SkRect getCursorPos(const RichText& text, ShapedParagraph& shaped, size_t index,
                        TextAffinity affinity) const;
    size_t hitTestLine(size_t paragraph, size_t line, float x) const;
    TextPosition hitTestLineAt(size_t paragraph, size_t line, float x) const;

    TextStyle textStyle;
    mutable std::vector<Paragraph> paragraphs;
    double boxWidth = 0;
    double boxHeight = 0;
    mutable double autoScaleFactor = 1.0;
    bool autoScale = false;
    bool allowWordBreaks = true;
    bool autoWidth = true;
    bool autoHeight = true;
    VAlign verticalAlignment = VAlign::Top;
    mutable double contentLeft = 0;
    mutable double contentWidth = 0;
    mutable double contentHeight = 0;
    mutable double firstBaseline = 0;
    mutable bool dirty = true;
};

} // namespace orrery
