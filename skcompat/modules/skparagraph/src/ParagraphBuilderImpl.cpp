#include "modules/skparagraph/src/ParagraphBuilderImpl.h"

#include "modules/skparagraph/include/ParagraphImpl.h"

#include <cstring>
#include <utility>

namespace skia {
namespace textlayout {

std::unique_ptr<ParagraphBuilder> ParagraphBuilder::make(const ParagraphStyle& style,
                                                         sk_sp<FontCollection> fontCollection) {
    return std::make_unique<ParagraphBuilderImpl>(style, std::move(fontCollection));
}

ParagraphBuilderImpl::ParagraphBuilderImpl(const ParagraphStyle& style, sk_sp<FontCollection> fontCollection)
    : fParagraphStyle(style), fFontCollection(std::move(fontCollection)) {}

const TextStyle& ParagraphBuilderImpl::currentStyle() const {
    return fStyleStack.empty() ? fParagraphStyle.getTextStyle() : fStyleStack.back();
}

void ParagraphBuilderImpl::pushStyle(const TextStyle& style) {
    fStyleStack.push_back(style);
}

void ParagraphBuilderImpl::pop() {
    if (!fStyleStack.empty()) {
        fStyleStack.pop_back();
    }
}

void ParagraphBuilderImpl::addText(const char* text) {
    addText(text, text ? std::strlen(text) : 0);
}

void ParagraphBuilderImpl::addText(const char* text, size_t len) {
    if (!text || len == 0) {
        return;
    }
    const size_t start = fText.size();
    fText.append(text, len);
    const TextStyle& style = currentStyle();
    // Text added under the same style extends its block.
    if (!fStyledBlocks.empty() && fStyledBlocks.back().fRange.end == start &&
        fStyledBlocks.back().fStyle.equals(style)) {
        fStyledBlocks.back().fRange.end = fText.size();
        return;
    }
    fStyledBlocks.emplace_back(TextRange(start, fText.size()), style);
}

std::unique_ptr<Paragraph> ParagraphBuilderImpl::Build() {
    return std::make_unique<ParagraphImpl>(fText, fParagraphStyle, std::move(fStyledBlocks), fFontCollection);
}

} // namespace textlayout
} // namespace skia
