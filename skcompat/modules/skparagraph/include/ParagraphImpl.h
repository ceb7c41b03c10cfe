#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/Paragraph.h"
#include "modules/skparagraph/include/ParagraphStyle.h"
#include "modules/skparagraph/include/Run.h"
#include "modules/skparagraph/include/TextLine.h"
#include "modules/skparagraph/include/TextStyle.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skia {
namespace textlayout {

// A paragraph of UTF-8 text with its style blocks. The text is shaped on the first layout
// (bidi runs, fonts with per-character fallback, scripts, spacing) and broken into lines on
// every layout. Text that is not valid UTF-8 lays out as an empty paragraph.
class ParagraphImpl final : public Paragraph {
public:
    ParagraphImpl(const SkString& text, ParagraphStyle style, std::vector<Block> blocks,
                  sk_sp<FontCollection> fonts);
    ~ParagraphImpl() override;

    void layout(SkScalar width) override;
    void getLineMetrics(std::vector<LineMetrics>& metrics) override;

    std::span<TextLine> lines() { return fLines; }
    std::span<const Run> runs() const { return fRuns; }
    const Run& run(size_t index) const { return fRuns[index]; }
    std::span<const Cluster> clusters() const { return fClusters; }
    const Cluster& cluster(size_t index) const { return fClusters[index]; }
    std::span<const Block> styles() const { return fTextStyles; }
    std::string_view text() const { return fText; }
    const ParagraphStyle& paragraphStyle() const { return fParagraphStyle; }

    // The UTF-16 index of a UTF-8 offset of the text.
    size_t getUTF16Index(size_t index) const;

private:
    void shape();
    void buildClusterTable(const std::vector<uint8_t>& flags);
    void applySpacing();
    void breakLines(SkScalar maxWidth);
    void formatLines(SkScalar maxWidth);
    SkScalar emptyHeight() const;

    std::string fText;
    ParagraphStyle fParagraphStyle;
    std::vector<Block> fTextStyles;
    sk_sp<FontCollection> fFontCollection;
    bool fShaped = false;
    std::vector<size_t> fUTF16Index;
    std::vector<Run> fRuns;
    std::vector<Cluster> fClusters;
    std::vector<TextLine> fLines;
};

} // namespace textlayout
} // namespace skia
