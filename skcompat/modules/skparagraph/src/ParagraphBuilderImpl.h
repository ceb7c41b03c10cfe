#pragma once

#include "include/core/SkString.h"
#include "modules/skparagraph/include/ParagraphBuilder.h"

#include <vector>

namespace skia {
namespace textlayout {

class ParagraphBuilderImpl final : public ParagraphBuilder {
public:
    ParagraphBuilderImpl(const ParagraphStyle& style, sk_sp<FontCollection> fontCollection);

    void pushStyle(const TextStyle& style) override;
    void pop() override;
    void addText(const char* text) override;
    void addText(const char* text, size_t len) override;
    std::unique_ptr<Paragraph> Build() override;

private:
    const TextStyle& currentStyle() const;

    ParagraphStyle fParagraphStyle;
    sk_sp<FontCollection> fFontCollection;
    SkString fText;
    std::vector<TextStyle> fStyleStack;
    std::vector<Block> fStyledBlocks;
};

} // namespace textlayout
} // namespace skia
