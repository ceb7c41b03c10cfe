#include "core/text/TextDocument.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orrery {

TextDocument::TextDocument() : paragraphs(1) {}

void TextDocument::markDirty(const Paragraph& paragraph) const {
    const_cast<Paragraph&>(paragraph).clean = false;
    dirty = true;
}

void TextDocument::markAllDirty() const {
    for (const Paragraph& paragraph : paragraphs) {
        markDirty(paragraph);
    }
}

void TextDocument::setBoxWidth(double width) {
    // A NaN on either side counts as a change.
    if (!(width == boxWidth) || autoWidth) {
        boxWidth = width;
        autoWidth = false;
        markAllDirty();
    }
}

void TextDocument::setBoxHeight(double height) {
    if (!(height == boxHeight) || autoHeight) {
        boxHeight = height;
        autoHeight = false;
        markAllDirty();
    }
}

void TextDocument::setTextStyle(const TextStyle& style) {
    textStyle = style;
    markAllDirty();
}

void TextDocument::setVerticalAlignment(VAlign alignment) {
    verticalAlignment = alignment;
    markAllDirty();
}

void TextDocument::setHorizontalAlignment(HAlign alignment) {
    for (Paragraph& paragraph : paragraphs) {
        ParagraphStyle style = paragraph.text.paragraphStyle(0);
        style.horizontalAlignment = alignment;
        paragraph.text.setParagraphStyle(0, style);
    }
    markAllDirty();
}

HAlign TextDocument::horizontalAlignment() const {
    return paragraphs.front().text.paragraphStyle(0).horizontalAlignment;
}

void TextDocument::setLineSpacing(double spacing) {
    for (Paragraph& paragraph : paragraphs) {
        ParagraphStyle style = paragraph.text.paragraphStyle(0);
        style.lineSpacing = spacing;
        paragraph.text.setParagraphStyle(0, style);
    }
    markAllDirty();
}

std::string TextDocument::getText() const {
    std::string joined;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            joined += '\n';
        }
        joined += paragraphs[i].text.text;
    }
    return joined;
}

std::string TextDocument::getText(TextPosition from, TextPosition to) const {
    fixupPosition(from);
    fixupPosition(to);
    if (to < from) {
        std::swap(from, to);
    }
    if (from == to) {
        return {};
    }
    if (from.paragraph == to.paragraph) {
        return paragraphs[from.paragraph].text.text.substr(from.index, to.index - from.index);
    }
    std::string text = paragraphs[from.paragraph].text.text.substr(from.index) + "\n";
    for (size_t i = from.paragraph + 1; i < to.paragraph; ++i) {
        text += paragraphs[i].text.text + "\n";
    }
    return text + paragraphs[to.paragraph].text.text.substr(0, to.index);
}

RichText TextDocument::getRichText() const {
    RichText joined;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            joined.insertText(joined.text.size(), "\n");
        }
        joined.insertRichText(joined.text.size(), paragraphs[i].text);
    }
    return joined;
}

namespace {

// Inserts into one paragraph, then splits it at the line feeds that came with the text.
template <typename InsertInto>
TextPosition insertAndSplit(std::vector<TextDocument::Paragraph>& paragraphs, TextPosition position,
                            InsertInto insertInto) {
    TextDocument::Paragraph& paragraph = paragraphs[position.paragraph];
    const size_t tail = paragraph.text.text.size() - position.index;
    insertInto(paragraph.text);
    paragraph.clean = false;
    const RichText whole = paragraph.text;
    std::vector<size_t> lineFeeds;
    for (size_t at = whole.text.find('\n'); at != std::string::npos; at = whole.text.find('\n', at + 1)) {
        lineFeeds.push_back(at);
    }
    if (!lineFeeds.empty()) {
        paragraphs.insert(paragraphs.begin() + static_cast<std::ptrdiff_t>(position.paragraph) + 1,
                          lineFeeds.size(), TextDocument::Paragraph{RichText(), {}, false});
        size_t start = 0;
        for (size_t k = 0; k <= lineFeeds.size(); ++k) {
            const size_t stop = k < lineFeeds.size() ? lineFeeds[k] : whole.text.size();
            paragraphs[position.paragraph + k].text = whole.slice(start, stop - start);
            start = stop + 1;
        }
        position.paragraph += lineFeeds.size();
    }
    return {paragraphs[position.paragraph].text.text.size() - tail, position.paragraph,
            TextAffinity::Downstream};
}

} // namespace

TextPosition TextDocument::insert(TextPosition position, std::string_view newText) {
    fixupPosition(position);
    if (newText.empty() || !utf8::is_valid(newText.begin(), newText.end())) {
        return position;
    }
    dirty = true;
    return insertAndSplit(paragraphs, position,
                          [&](RichText& text) { text.insertText(position.index, newText); });
}

TextPosition TextDocument::insertRichText(TextPosition position, const RichText& newText) {
    fixupPosition(position);
    if (newText.text.empty() || !utf8::is_valid(newText.text.begin(), newText.text.end())) {
        return position;
    }
    dirty = true;
    return insertAndSplit(paragraphs, position,
                          [&](RichText& text) { text.insertRichText(position.index, newText); });
}

TextPosition TextDocument::remove(TextPosition from, TextPosition to) {
    fixupPosition(from);
    fixupPosition(to);
    if (to < from) {
        std::swap(from, to);
    }
    if (from == to) {
        return from;
    }
    Paragraph& first = paragraphs[from.paragraph];
    if (from.paragraph == to.paragraph) {
        first.text.eraseText(from.index, to.index - from.index);
        markDirty(first);
        return from;
    }
    first.text.eraseText(from.index, first.text.text.size() - from.index);
    const RichText& last = paragraphs[to.paragraph].text;
    first.text.insertRichText(from.index, last.slice(to.index, last.text.size() - to.index));
    markDirty(first);
    paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(from.paragraph) + 1,
                     paragraphs.begin() + static_cast<std::ptrdiff_t>(to.paragraph) + 1);
    return from;
}

template <typename Setter> void TextDocument::forRange(TextPosition from, TextPosition to, Setter setter) {
    fixupPosition(from);
    fixupPosition(to);
    for (size_t i = from.paragraph; i <= to.paragraph && i < paragraphs.size(); ++i) {
        RichText& text = paragraphs[i].text;
        const size_t start = i == from.paragraph ? from.index : 0;
        const size_t stop = i == to.paragraph ? to.index : text.text.size();
        setter(text, start, stop);
        markDirty(paragraphs[i]);
    }
}

void TextDocument::setFont(const NamedFont& font, TextPosition from, TextPosition to) {
    forRange(from, to, [&](RichText& text, size_t start, size_t stop) { text.setFont(start, stop, font); });
}

void TextDocument::setLetterSpacing(double spacing, TextPosition from, TextPosition to) {
    forRange(from, to,
             [&](RichText& text, size_t start, size_t stop) { text.setLetterSpacing(start, stop, spacing); });
}

} // namespace orrery
