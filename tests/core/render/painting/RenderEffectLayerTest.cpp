#include "core/render/painting/RenderEffectLayer.h"
#include "core/geometry/PolyMesh.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkShader.h"
#include "tests/core/render/painting/PaintingTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::expectSameImage;
using orrery::test::makeImage;
using orrery::test::paintInfoFor;
using orrery::test::rectPath;

// Paints the whole area the layer hands it in red, which shows the layer's bounds.
struct AreaEffect : orrery::IRenderEffect {
    EffectImage apply(EffectImage in, const SkMatrix*, sk_sp<SkSurface>, double, double) override {
        return {SkShaders::Color(SK_ColorRED), in.rect};
    }
};

// Hands the picture on as it is.
struct PassEffect : orrery::IRenderEffect {
    EffectImage apply(EffectImage in, const SkMatrix*, sk_sp<SkSurface>, double, double) override {
        return in;
    }
};

TEST(RenderEffectLayer, TheLayerCoversTheMeshWithItsMarginsAndOnePixel) {
    struct Case {
        const char* name;
        PolyMesh mesh;
        int first;
        int last;
    };
    PolyMesh plain(rectPath(8, 8, 16, 16), Color(0xff0000ffu));
    PolyMesh stroked = PolyMesh(rectPath(16, 16, 16, 16), Color(0xff0000ffu));
    Stroke stroke;
    stroke.width = 4;
    stroked.stroke = stroke;
    PolyMesh feathered(rectPath(20, 20, 8, 8), Color(0xff0000ffu));
    feathered.setClippingMask(rectPath(20, 20, 8, 8));
    feathered.setFeatherClippingMask(true);
    feathered.setFeather(4);
    const Case cases[] = {
        {"a plain rectangle", plain, 7, 24},
        {"a centred stroke adds its half width", stroked, 13, 34},
        {"a feather of 4 adds 12", feathered, 7, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolyMesh mesh = c.mesh;
        mesh.renderEffects.push_back(sk_make_sp<AreaEffect>());
        sk_sp<SkSurface> surface = makeImage();
        orrery::paintWithRenderEffects(mesh, paintInfoFor(surface->getCanvas()));
        expectPremul(*surface, c.first, c.first, 0xffff0000);
        expectPremul(*surface, c.last, c.last, 0xffff0000);
        expectPremul(*surface, c.first - 1, c.first - 1, 0x00000000);
        expectPremul(*surface, c.last + 1, c.last + 1, 0x00000000);
    }
}

TEST(RenderEffectLayer, TheOffscreenKeepsFractionalOffsets) {
    // Through an effect that changes nothing the anti-aliased edges must come back where a direct
    // draw puts them, the item placed on the canvas as render items place it.
    for (float shift : {10.0f, 10.5f}) {
        SCOPED_TRACE(shift);
        PolyMesh mesh(rectPath(4.25, 6, 15.5, 20), Color(0xff30a0ffu));
        sk_sp<SkSurface> through = makeImage();
        through->getCanvas()->translate(shift, 0);
        mesh.renderEffects.push_back(sk_make_sp<PassEffect>());
        ShapeRendering::PaintInfo info = paintInfoFor(through->getCanvas());
        info.itemMatrix = SkMatrix::Translate(shift, 0);
        ShapeRendering::paintMesh(mesh, info);
        mesh.renderEffects.clear();

        sk_sp<SkSurface> direct = makeImage();
        direct->getCanvas()->translate(shift, 0);
        ShapeRendering::paintMesh(mesh, paintInfoFor(direct->getCanvas()));
        expectSameImage(*through, *direct);
    }
}

TEST(RenderEffectLayer, AnOffscreenPastTheTextureLimitIsRefused) {
    PolyMesh mesh(rectPath(0, 0, 20000, 16), Color(0xff0000ffu));
    mesh.renderEffects.push_back(sk_make_sp<AreaEffect>());
    sk_sp<SkSurface> surface = makeImage();
    orrery::test::LogCapture log;
    orrery::paintWithRenderEffects(mesh, paintInfoFor(surface->getCanvas()));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Could not create offscreen surface for render effect."));
    expectPremul(*surface, 8, 8, 0x00000000);
}

TEST(RenderEffectLayer, NothingIsDrawnWhenBlendModesAreIgnored) {
    PolyMesh mesh(rectPath(8, 8, 16, 16), Color(0xff0000ffu));
    mesh.renderEffects.push_back(sk_make_sp<AreaEffect>());
    sk_sp<SkSurface> surface = makeImage();
    ShapeRendering::PaintInfo info = paintInfoFor(surface->getCanvas());
    info.ignoreBlendModes = true;
    info.blurSigma = 2;
    orrery::paintWithRenderEffects(mesh, info);
    expectPremul(*surface, 16, 16, 0x00000000);
}

} // namespace
