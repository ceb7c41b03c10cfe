#pragma once

#include "include/core/SkRefCnt.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/Paragraph.h"
#include "modules/skparagraph/include/ParagraphStyle.h"
#include "modules/skparagraph/include/TextStyle.h"

#include <cstddef>
#include <memory>

namespace skia {
namespace textlayout {

// Collects UTF-8 text under a stack of text styles and builds a paragraph of it.
class ParagraphBuilder {
public:
    virtual ~ParagraphBuilder() = default;

    // Text added from now on takes the style, until the matching pop.
    virtual void pushStyle(const TextStyle& style) = 0;
    virtual void pop() = 0;
    virtual void addText(const char* text) = 0;
    virtual void addText(const char* text, size_t len) = 0;
    virtual std::unique_ptr<Paragraph> Build() = 0;

    static std::unique_ptr<ParagraphBuilder> make(const ParagraphStyle& style,
                                                  sk_sp<FontCollection> fontCollection);
};

} // namespace textlayout
} // namespace skia
