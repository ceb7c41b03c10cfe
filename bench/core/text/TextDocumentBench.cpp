// Text documents reshaped with automatic scaling, and turned into glyph meshes.
#include "core/text/FontRegistry.h"
#include "core/text/ScalableFont.h"
#include "core/text/TextDocument.h"
#include "core/text/TextMeshes.h"
#include "core/text/TypefaceLookup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

orrery::FontRegistry& registry() {
    static orrery::FontRegistry* const made = [] {
        auto* created = new orrery::FontRegistry();
        orrery::gFontRegistry = created;
        return created;
    }();
    return *made;
}

orrery::TextDocument documentOf(const std::string& text) {
    registry();
    orrery::RichText rich;
    rich.baseStyle.fontData = {"Lato", "Regular",
                               orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Regular"), 24)};
    rich.insertText(0, text);
    orrery::TextDocument document;
    document.insertRichText({}, rich);
    return document;
}

// 50 paragraphs of ten words in a box far too small: the scale halves, then bisects.
void BM_TextDocumentAutoScaleShrinking(benchmark::State& state) {
    std::string text;
    for (int p = 0; p < 50; ++p) {
        text += "Procedural motion graphics set in paragraphs of ten words each";
        text += p + 1 < 50 ? "\n" : "";
    }
    orrery::TextDocument document = documentOf(text);
    document.setAutoScale(true);
    document.setBoxHeight(400);
    double width = 500;
    for (auto _ : state) {
        document.setAutoScaleFactor(1.0);
        // A new width marks every paragraph for shaping.
        width = width == 500 ? 501 : 500;
        document.setBoxWidth(width);
        document.reshapeText();
        benchmark::DoNotOptimize(document.getAutoScaleFactor());
    }
}
BENCHMARK(BM_TextDocumentAutoScaleShrinking)->Unit(benchmark::kMillisecond);

// 5,000 glyphs as line, word and glyph meshes.
void BM_TextDocumentMesh5000Glyphs(benchmark::State& state) {
    std::string text;
    for (int i = 0; text.size() < 5000 + 1000; ++i) {
        text += "meshes ";
    }
    orrery::TextDocument document = documentOf(text);
    document.setBoxWidth(800);
    document.reshapeText();
    for (auto _ : state) {
        PolyMesh mesh = orrery::getMeshFromTextDocument(document);
        benchmark::DoNotOptimize(mesh.submeshes.size());
    }
}
BENCHMARK(BM_TextDocumentMesh5000Glyphs)->Unit(benchmark::kMillisecond);

} // namespace
