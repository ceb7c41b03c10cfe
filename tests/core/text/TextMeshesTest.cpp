#include "core/text/TextMeshes.h"

#include "tests/core/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::TextDocument;
using orrery::test::textIn;

class TextMeshesTest : public orrery::test::WithFontRegistry {};

TextDocument documentOf(const std::string& text) {
    TextDocument document;
    document.insertRichText({}, textIn(text, "Lato", "Regular", 20));
    return document;
}

// Glyph counts per word of each line.
std::vector<std::vector<size_t>> wordShape(const PolyMesh& root) {
    std::vector<std::vector<size_t>> lines;
    for (const PolyMesh& line : root.submeshes) {
        auto& words = lines.emplace_back();
        for (const PolyMesh& word : line.submeshes) {
            words.push_back(word.submeshes.size());
        }
    }
    return lines;
}

TEST_F(TextMeshesTest, GlyphsAreGroupedByLineAndWord) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::vector<size_t>> words;
    } cases[] = {
        {"one word", "abc", {{3}}},
        {"single spaces", "ab cd", {{2, 2}}},
        // Consecutive spaces make empty words; a space at the end makes none.
        {"double spaces", "ab  cd", {{2, 0, 2}}},
        {"trailing space", "ab ", {{2}}},
        {"paragraphs", "ab\n\ncd", {{2}, {2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document = documentOf(c.text);
        EXPECT_EQ(wordShape(orrery::getMeshFromTextDocument(document)), c.words);
    }
}

TEST_F(TextMeshesTest, GlyphsSitAtTheirPlaceWithYUp) {
    TextDocument document = documentOf("ab");
    const PolyMesh mesh = orrery::getMeshFromTextDocument(document);
    const PolyMesh& b = mesh.submeshes[0].submeshes[0].submeshes[1];
    const auto& run = document.getShapedParagraph(0).lines[0].runs[0];
    EXPECT_FLOAT_EQ(b.transform().getTranslateX(), run.positions[1].fX);
    EXPECT_FLOAT_EQ(b.transform().getTranslateY(), -run.positions[1].fY);
    // The outline stands above the baseline.
    const orrery::Rect bounds = b.geometry()->boundingRect();
    EXPECT_GT(bounds.position.y + bounds.size.y, -run.positions[1].fY + 10);
}

TEST_F(TextMeshesTest, VisitingReachesEveryGlyphWithItsTextOffset) {
    TextDocument document = documentOf("ab  cd\nef");
    PolyMesh mesh = orrery::getMeshFromTextDocument(document);
    std::vector<size_t> offsets;
    orrery::visitMeshFromTextDocument(document, mesh, [&](size_t offset, PolyMesh& glyph) {
        offsets.push_back(offset);
        glyph.setOpacity(0.5);
    });
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 1, 4, 5, 7, 8}));
    EXPECT_EQ(mesh.submeshes[1].submeshes[0].submeshes[0].opacity(), 0.5);
}

// Boxes per item, as (line, word) counts of meshes with geometry.
size_t boxes(const PolyMesh& mesh) {
    size_t count = mesh.geometry()->empty() || mesh.geometry()->boundingRect().size.x <= 0 ? 0 : 1;
    for (const PolyMesh& sub : mesh.submeshes) {
        count += boxes(sub);
    }
    return count;
}

TEST_F(TextMeshesTest, BackgroundsPerItemAndSelection) {
    using Mode = orrery::TextBackgroundMode;
    const struct {
        const char* name;
        std::string text;
        Mode mode;
        std::vector<int> indices;
        size_t boxes;
        size_t lines;
    } cases[] = {
        {"a box per line", "ab\ncd\nef", Mode::Line, {}, 3, 3},
        {"the first line only", "ab\ncd\nef", Mode::Line, {0}, 1, 3},
        {"words", "ab  cd ef", Mode::Word, {}, 3, 1},
        {"the last word", "ab  cd ef", Mode::Word, {-1}, 1, 1},
        {"characters", "ab  cd", Mode::Character, {}, 4, 1},
        {"characters by index", "ab  cd", Mode::Character, {0, 3}, 2, 1},
        {"blocks between empty paragraphs", "A\n\nB\nC", Mode::Block, {}, 2, 2},
        {"the second block", "A\n\nB\nC", Mode::Block, {1}, 1, 1},
        {"all", "A\n\nB\nC", Mode::All, {}, 1, 1},
        {"no match", "ab", Mode::Line, {5}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document = documentOf(c.text);
        const PolyMesh background = orrery::getBackgroundFromTextDocument(
            document, 0, 0, {0, 0}, static_cast<short>(c.mode), c.indices);
        EXPECT_EQ(boxes(background), c.boxes);
        EXPECT_EQ(background.submeshes.size(), c.lines);
    }
}

TEST_F(TextMeshesTest, BoxesSpanTheOutlinesAndTheLineMetricsWithPadding) {
    TextDocument document = documentOf("ab");
    const auto& line = document.getShapedParagraph(0).lines;
    const PolyMesh tight = orrery::getBackgroundFromTextDocument(
        document, 0, 0, {0, 0}, static_cast<short>(orrery::TextBackgroundMode::Character), {});
    const PolyMesh glyphs = orrery::getMeshFromTextDocument(document);
    const orrery::Rect box = tight.submeshes[0].submeshes[0].submeshes[0].geometry()->boundingRect();
    const orrery::Rect outline = glyphs.submeshes[0].submeshes[0].submeshes[0].geometry()->boundingRect();
    EXPECT_NEAR(box.position.x, outline.position.x, 1e-4);
    EXPECT_NEAR(box.size.x, outline.size.x, 1e-4);
    EXPECT_NEAR(box.size.y, line[0].ascent + line[0].descent, 1e-4);

    const PolyMesh padded = orrery::getBackgroundFromTextDocument(
        document, 2, 3, {4, 5}, static_cast<short>(orrery::TextBackgroundMode::All), {});
    ASSERT_EQ(padded.submeshes.size(), 1u);
    const orrery::Rect all = padded.submeshes[0].geometry()->boundingRect();
    const float baseline = -document.getShapedParagraph(0).lines[0].runs[0].positions[0].fY;
    EXPECT_NEAR(all.position.y, baseline - line[0].descent - 5 - 3, 1e-4);
    EXPECT_NEAR(all.size.y, line[0].ascent + line[0].descent + 2 + 3 + 10, 1e-4);
    EXPECT_TRUE(orrery::getBackgroundFromTextDocument(document, 0, 0, {0, 0}, 7, {}).submeshes.empty());
}

} // namespace
