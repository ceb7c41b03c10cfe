#include "core/text/TextMeshes.h"

#include "core/geometry/PathResampling.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkTypeface.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace orrery {

namespace {

// The outlines of a run's glyphs, y up around each glyph's origin; empty for a glyph without one.
std::vector<SkPath> outlines(const ShapedRun& run) {
    std::vector<SkPath> paths;
    paths.reserve(run.glyphs.size());
    struct Context {
        std::vector<SkPath>* paths;
    } context{&paths};
    run.font.getPaths(
        run.glyphs.data(), static_cast<int>(run.glyphs.size()),
        [](const SkPath* path, const SkMatrix& matrix, void* data) {
            SkPath placed;
            if (path) {
                path->transform(SkMatrix::Concat(SkMatrix::Scale(1, -1), matrix), &placed);
            }
            static_cast<Context*>(data)->paths->push_back(std::move(placed));
        },
        &context);
    paths.resize(run.glyphs.size());
    return paths;
}

bool outlined(const SkPath& path) {
    return path.countPoints() > 0;
}

SkMatrix glyphPlace(const ShapedParagraph& shaped, SkPoint position, double raise = 0) {
    const float x = position.fX + shaped.originX;
    const float y = -(position.fY + shaped.top);
    return SkMatrix::Translate(x, static_cast<float>(y - raise));
}

PolyMesh meshOf(const orrery::Path& geometry, const SkMatrix& transform) {
    PolyMesh mesh;
    mesh.setGeometry(geometry);
    mesh.setTransform(transform);
    return mesh;
}

orrery::Path rectPath(const orrery::Rect& rect) {
    orrery::Path path;
    path.addRect(rect);
    return path;
}

bool hasArea(const orrery::Rect& rect) {
    return rect.size.x > 0 && rect.size.y > 0;
}

bool isZero(const orrery::Rect& rect) {
    return rect.size.x == 0 && rect.size.y == 0;
}

// Grows a union of boxes; boxes of zero size add nothing.
void merge(orrery::Rect& into, const orrery::Rect& box) {
    if (isZero(box)) {
        return;
    }
    if (isZero(into)) {
        into = box;
        return;
    }
    into.expandToInclude(box.position);
    into.expandToInclude({box.position.x + box.size.x, box.position.y + box.size.y});
}

// The outlines of every run of every line of every paragraph, fetched once per run.
using DocumentOutlines = std::vector<std::vector<std::vector<std::vector<SkPath>>>>;

DocumentOutlines documentOutlines(const std::vector<TextDocument::Paragraph>& paragraphs) {
    DocumentOutlines all;
    for (const auto& paragraph : paragraphs) {
        auto& lines = all.emplace_back();
        for (const ShapedLine& line : paragraph.shaped.lines) {
            auto& runs = lines.emplace_back();
            for (const ShapedRun& run : line.runs) {
                runs.push_back(outlines(run));
            }
        }
    }
    return all;
}

size_t backgroundItemCount(const std::vector<TextDocument::Paragraph>& paragraphs,
                           const DocumentOutlines& paths, TextBackgroundMode mode) {
    if (paragraphs.empty()) {
        return mode == TextBackgroundMode::Block ? 1 : 0;
    }
    size_t count = mode == TextBackgroundMode::Block ? 1 : 0;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const auto& lines = paragraphs[p].shaped.lines;
        if (lines.empty() && (mode == TextBackgroundMode::Block || mode == TextBackgroundMode::All)) {
            ++count;
        }
        for (size_t l = 0; l < lines.size(); ++l) {
            if (mode == TextBackgroundMode::Line) {
                ++count;
            }
            if (mode == TextBackgroundMode::Word) {
                ++count;
            }
            for (size_t r = 0; r < lines[l].runs.size(); ++r) {
                const auto& runPaths = paths[p][l][r];
                for (size_t g = 0; g < runPaths.size(); ++g) {
                    if (mode == TextBackgroundMode::Character && outlined(runPaths[g])) {
                        ++count;
                    } else if (mode == TextBackgroundMode::Word && !outlined(runPaths[g]) &&
                               g + 1 < runPaths.size()) {
                        ++count;
                    }
                }
            }
        }
    }
    return count;
}

} // namespace

PolyMesh getMeshFromTextDocument(TextDocument& document) {
    document.reshapeText();
    // Text repeats its glyphs: each distinct glyph of a font is converted to cubics once.
    std::map<std::tuple<SkTypefaceID, float, SkGlyphID>, orrery::Path> converted;
    const auto cubic = [&](const ShapedRun& run, size_t g, const SkPath& outline) -> const orrery::Path& {
        const SkTypeface* typeface = run.font.getTypeface();
        const auto key =
            std::make_tuple(typeface ? typeface->uniqueID() : 0, run.font.getSize(), run.glyphs[g]);
        auto found = converted.find(key);
        if (found == converted.end()) {
            found = converted.emplace(key, quadToCubic(orrery::Path(outline))).first;
        }
        return found->second;
    };
    PolyMesh root;
    for (const auto& paragraph : document.paragraphs) {
        const ShapedParagraph& shaped = paragraph.shaped;
        for (const ShapedLine& line : shaped.lines) {
            PolyMesh lineMesh;
            PolyMesh wordMesh;
            for (const ShapedRun& run : line.runs) {
                const std::vector<SkPath> paths = outlines(run);
                for (size_t g = 0; g < paths.size(); ++g) {
                    if (outlined(paths[g])) {
                        wordMesh.addSubmesh(meshOf(cubic(run, g, paths[g]),
                                                   glyphPlace(shaped, run.positions[g])));
                    } else {
                        lineMesh.addSubmesh(std::move(wordMesh));
                        wordMesh = PolyMesh();
                    }
                }
            }
            if (!line.runs.empty() && !wordMesh.submeshes.empty()) {
                lineMesh.addSubmesh(std::move(wordMesh));
            }
            root.addSubmesh(std::move(lineMesh));
        }
    }
    return root;
}

void visitMeshFromTextDocument(TextDocument& document, PolyMesh& mesh,
                               const std::function<void(size_t, PolyMesh&)>& fn) {
    size_t paragraphOffset = 0;
    size_t lineCounter = 0;
    for (const auto& paragraph : document.paragraphs) {
        for (const ShapedLine& line : paragraph.shaped.lines) {
            const size_t lineIndex = lineCounter++;
            if (lineIndex >= mesh.submeshes.size()) {
                continue;
            }
            PolyMesh& lineMesh = mesh.submeshes[lineIndex];
            size_t word = 0;
            size_t glyph = 0;
            for (const ShapedRun& run : line.runs) {
                const std::vector<SkPath> paths = outlines(run);
                for (size_t g = 0; g < paths.size(); ++g) {
                    if (!outlined(paths[g])) {
                        glyph = 0;
                        ++word;
                        continue;
                    }
                    if (word < lineMesh.submeshes.size() &&
                        glyph < lineMesh.submeshes[word].submeshes.size()) {
                        fn(paragraphOffset + run.clusters[g], lineMesh.submeshes[word].submeshes[glyph]);
                    }
                    ++glyph;
                }
            }
        }
        paragraphOffset += paragraph.text.text.size() + 1;
    }
}

PolyMesh getBackgroundFromTextDocument(TextDocument& document, double ascenderAdjustment,
                                       double descenderAdjustment, num2<double> padding, short modeNumber,
                                       const std::vector<int>& indices) {
    document.reshapeText();
    if (modeNumber < 0 || modeNumber > static_cast<short>(TextBackgroundMode::All)) {
        return PolyMesh();
    }
    const auto mode = static_cast<TextBackgroundMode>(modeNumber);
    const bool blocks = mode == TextBackgroundMode::Block || mode == TextBackgroundMode::All;
    const auto& paragraphs = document.paragraphs;
    const DocumentOutlines paths = documentOutlines(paragraphs);
    const long itemCount = static_cast<long>(backgroundItemCount(paragraphs, paths, mode));
    std::vector<long> selection;
    for (int index : indices) {
        selection.push_back(index < 0 ? index + itemCount : index);
    }
    const auto selected = [&](size_t item) {
        return selection.empty() ||
               std::find(selection.begin(), selection.end(), static_cast<long>(item)) != selection.end();
    };

    size_t counter = 0;
    std::vector<std::vector<orrery::Rect>> blockBoxes(1);
    PolyMesh root;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const ShapedParagraph& shaped = paragraphs[p].shaped;
        if (blocks && shaped.lines.empty()) {
            blockBoxes.emplace_back();
            ++counter;
        }
        for (size_t l = 0; l < shaped.lines.size(); ++l) {
            const ShapedLine& line = shaped.lines[l];
            PolyMesh lineMesh;
            PolyMesh wordMesh;
            orrery::Rect accumulated;
            for (size_t r = 0; r < line.runs.size(); ++r) {
                const ShapedRun& run = line.runs[r];
                const auto& runPaths = paths[p][l][r];
                for (size_t g = 0; g < runPaths.size(); ++g) {
                    if (outlined(runPaths[g])) {
                        const SkRect bounds = runPaths[g].computeTightBounds();
                        // From descent + padding + adjustment below the baseline to ascent +
                        // padding + adjustment above it, padding beyond the outline's sides.
                        const orrery::Rect box(
                            {bounds.fLeft - padding.x,
                             line.baseline - line.descent - padding.y - descenderAdjustment},
                            {bounds.width() + 2 * padding.x, ascenderAdjustment + descenderAdjustment +
                                                                 line.ascent + line.descent + 2 * padding.y});
                        const SkMatrix place = glyphPlace(shaped, run.positions[g], line.baseline);
                        if (mode == TextBackgroundMode::Character) {
                            if (selected(counter)) {
                                wordMesh.addSubmesh(meshOf(rectPath(box), place));
                            }
                            ++counter;
                        } else {
                            merge(accumulated, orrery::Rect({box.position.x + place.getTranslateX(),
                                                             box.position.y + place.getTranslateY()},
                                                            box.size));
                        }
                    } else if (g + 1 < runPaths.size()) {
                        if (mode == TextBackgroundMode::Word) {
                            if (selected(counter)) {
                                wordMesh.setGeometry(rectPath(accumulated));
                            }
                            ++counter;
                            accumulated = orrery::Rect();
                        }
                        if (mode == TextBackgroundMode::Word || mode == TextBackgroundMode::Character) {
                            lineMesh.addSubmesh(std::move(wordMesh));
                        }
                        wordMesh = PolyMesh();
                    }
                }
            }
            switch (mode) {
            case TextBackgroundMode::Word:
                if (hasArea(accumulated) && selected(counter)) {
                    wordMesh.setGeometry(rectPath(accumulated));
                    accumulated = orrery::Rect();
                }
                if (!line.runs.empty()) {
                    lineMesh.addSubmesh(std::move(wordMesh));
                }
                ++counter;
                break;
            case TextBackgroundMode::Character:
                if (!line.runs.empty()) {
                    lineMesh.addSubmesh(std::move(wordMesh));
                }
                break;
            case TextBackgroundMode::Line:
                if (selected(counter)) {
                    lineMesh.setGeometry(rectPath(accumulated));
                }
                ++counter;
                break;
            case TextBackgroundMode::Block:
            case TextBackgroundMode::All:
                if (selected(counter)) {
                    blockBoxes.back().push_back(accumulated);
                    lineMesh.setGeometry(rectPath(accumulated));
                }
                break;
            }
            root.addSubmesh(std::move(lineMesh));
        }
    }
    if (blocks) {
        root.clear();
        orrery::Rect united;
        for (const auto& block : blockBoxes) {
            for (const orrery::Rect& box : block) {
                merge(united, box);
            }
            if (mode == TextBackgroundMode::Block && hasArea(united)) {
                root.addSubmesh(PolyMesh(rectPath(united)));
                united = orrery::Rect();
            }
        }
        if (mode == TextBackgroundMode::All && hasArea(united)) {
            root.addSubmesh(PolyMesh(rectPath(united)));
        }
    }
    return root;
}

} // namespace orrery
