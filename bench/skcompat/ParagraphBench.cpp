// Paragraph shaping and line breaking of long Latin, Arabic and CJK texts.
#include "include/core/SkFontMgr.h"
#include "include/core/SkTypeface.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/ParagraphBuilder.h"
#include "modules/skparagraph/include/TypefaceFontProvider.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace tl = skia::textlayout;

sk_sp<tl::FontCollection> collection() {
    static const sk_sp<tl::FontCollection> fonts = [] {
        auto provider = sk_make_sp<tl::TypefaceFontProvider>();
        provider->registerTypeface(
            SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf"), SkString("Lato"));
        provider->registerTypeface(
            SkTypeface::MakeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
            SkString("DejaVu Sans"));
        provider->registerTypeface(
            SkTypeface::MakeFromFile("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"),
            SkString("Droid Sans Fallback"));
        auto made = sk_make_sp<tl::FontCollection>();
        made->setAssetFontManager(provider);
        made->setDefaultFontManager(SkFontMgr::RefDefault());
        return made;
    }();
    return fonts;
}

std::string repeatedWords(const char* const* words, size_t wordCount, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += words[(i * 7) % wordCount];
        text += ' ';
    }
    return text;
}

std::string latinWords() {
    static const char* const words[] = {"the",        "quick",       "brown", "fox",    "jumps",
                                        "over",       "lazy",        "dog",   "motion", "graphics",
                                        "procedural", "composition", "layer"};
    return repeatedWords(words, std::size(words), 2000);
}

std::string arabicWords() {
    static const char* const words[] = {"مرحبا", "بالعالم", "الجميل", "كتاب", "مدرسة", "سلام", "نور"};
    return repeatedWords(words, std::size(words), 500);
}

std::string cjkCharacters() {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const int c = i % 10 == 9 ? 0x3002 : 0x4E00 + (i * 37) % 2000;
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

std::unique_ptr<tl::Paragraph> build(const std::string& text, const char* family) {
    tl::TextStyle style;
    style.setFontFamilies({SkString(family)});
    style.setFontSize(20);
    tl::ParagraphStyle paragraphStyle;
    paragraphStyle.setTextStyle(style);
    auto builder = tl::ParagraphBuilder::make(paragraphStyle, collection());
    builder->addText(text.data(), text.size());
    return builder->Build();
}

void layOut(benchmark::State& state, const std::string& text, const char* family) {
    size_t lines = 0;
    for (auto _ : state) {
        auto paragraph = build(text, family);
        paragraph->layout(600);
        std::vector<tl::LineMetrics> metrics;
        paragraph->getLineMetrics(metrics);
        lines = metrics.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParagraphLatin2000Words(benchmark::State& state) {
    layOut(state, latinWords(), "Lato");
}
BENCHMARK(BM_ParagraphLatin2000Words)->Unit(benchmark::kMillisecond);

void BM_ParagraphArabic500Words(benchmark::State& state) {
    layOut(state, arabicWords(), "DejaVu Sans");
}
BENCHMARK(BM_ParagraphArabic500Words)->Unit(benchmark::kMillisecond);

void BM_ParagraphCjk3000Characters(benchmark::State& state) {
    layOut(state, cjkCharacters(), "Droid Sans Fallback");
}
BENCHMARK(BM_ParagraphCjk3000Characters)->Unit(benchmark::kMillisecond);

// Breaking shaped text again at another width, as a resized box does.
void BM_ParagraphLatinRelayout(benchmark::State& state) {
    auto paragraph = build(latinWords(), "Lato");
    paragraph->layout(600);
    float width = 600;
    for (auto _ : state) {
        width = width == 600 ? 601 : 600;
        paragraph->layout(width);
        benchmark::DoNotOptimize(paragraph->getHeight());
    }
}
BENCHMARK(BM_ParagraphLatinRelayout)->Unit(benchmark::kMillisecond);

} // namespace
