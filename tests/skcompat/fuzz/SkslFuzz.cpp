// Any text as a runtime effect: the first byte picks shader, colour filter or blender, the rest is the
// program. Programs that compile run over a few pixels with zero uniforms and no children, unless
// their loops would take too long for a fuzzer.
#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkRuntimeEffect.h"
#include "src/sksl/ProgramCache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Instructions per run of sixteen pixels above which a program is only compiled.
constexpr int kMaxSteps = 2'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int kind = data[0] % 3;
    SkString text(reinterpret_cast<const char*>(data + 1), size - 1);
    SkRuntimeEffect::Result result = kind == 0   ? SkRuntimeEffect::MakeForShader(text)
                                     : kind == 1 ? SkRuntimeEffect::MakeForColorFilter(text)
                                                 : SkRuntimeEffect::MakeForBlender(text);
    if (!result.effect) {
        return 0;
    }
    const sk_sp<SkRuntimeEffect>& effect = result.effect;
    if (effect->children().size() > 0 || effect->uniformSize() > (1u << 16)) {
        return 0;
    }
    sk_sp<SkData> uniforms = SkData::MakeUninitialized(effect->uniformSize());
    SkPaint paint;
    if (kind == 0) {
        sk_sp<SkShader> shader = effect->makeShader(uniforms, nullptr, 0, nullptr, false);
        paint.setShader(std::move(shader));
    } else if (kind == 1) {
        paint.setColor(0x80336699);
        paint.setColorFilter(effect->makeColorFilter(uniforms));
    } else {
        paint.setColor(0x80336699);
        paint.setBlender(effect->makeBlender(uniforms));
    }
    const skc::sksl::ProgramKind programKind = kind == 0   ? skc::sksl::ProgramKind::kShader
                                               : kind == 1 ? skc::sksl::ProgramKind::kColorFilter
                                                           : skc::sksl::ProgramKind::kBlender;
    skc::CompiledEffect::Outcome compiled =
        skc::ProgramCache::Global().find(programKind, std::string_view(text.c_str(), text.size()));
    if (!compiled.effect || compiled.effect->cost() > kMaxSteps) {
        return 0;
    }
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(5, 3);
    surface->getCanvas()->clear(0xff204060);
    surface->getCanvas()->drawPaint(paint);
    std::vector<uint32_t> pixels(15);
    surface->readPixels(SkImageInfo::MakeN32Premul(5, 3), pixels.data(), 20, 0, 0);
    return 0;
}
