#include "core/geometry/PolyMesh.h"
#include "core/render/painting/ShapeRendering.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::makeImage;
using orrery::test::paintInfoFor;
using orrery::test::rectPath;

PolyMesh box(double x, double y, double w, double h, uint32_t color) {
    return PolyMesh(rectPath(x, y, w, h), Color(color));
}

TEST(MeshPainting, ExtractingStyleInheritsBlendModesAndFillsAndLeavesGroupOpacityToItsLayer) {
    struct Case {
        const char* name;
        PolyMesh mesh;
        bool keepInherited;
        int32_t blendMode;
        bool fillKept;
        double opacity;
    };
    PolyMesh plain = box(0, 0, 4, 4, 0xffff0000u);
    PolyMesh screen = plain;
    screen.setBlendMode(SkBlendMode::kScreen);
    PolyMesh bare;
    PolyMesh group = bare;
    group.isGroup = true;
    group.setOpacity(0.5);
    PolyMesh reference = bare;
    reference.isCompositionReference = true;
    reference.setOpacity(0.5);
    PolyMesh faded = bare;
    faded.setOpacity(0.5);
    const Case cases[] = {
        {"a source-over mesh keeps the inherited mode", plain, true, int32_t(SkBlendMode::kMultiply), true,
         1.0},
        {"a mesh's own mode replaces it", screen, true, int32_t(SkBlendMode::kScreen), true, 1.0},
        {"a mesh without fill keeps the inherited one", bare, true, int32_t(SkBlendMode::kMultiply), true,
         1.0},
        {"unless inheritance is off", bare, false, int32_t(SkBlendMode::kMultiply), false, 1.0},
        {"a group's opacity is left to its layer", group, true, int32_t(SkBlendMode::kMultiply), true, 1.0},
        {"so is a reference's", reference, true, int32_t(SkBlendMode::kMultiply), true, 1.0},
        {"other meshes multiply theirs in", faded, true, int32_t(SkBlendMode::kMultiply), true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRendering::PaintInfo info;
        info.blendMode = int32_t(SkBlendMode::kMultiply);
        info.fill = VectorFill(Color(0xff00ff00u));
        ShapeRendering::extractInfo(c.mesh, info, c.keepInherited, c.mesh.opacity(),
                                    static_cast<SkBlendMode>(c.mesh.blendMode));
        EXPECT_EQ(info.blendMode, c.blendMode);
        EXPECT_EQ(info.fill.has_value(), c.fillKept);
        EXPECT_DOUBLE_EQ(info.opacity, c.opacity);
    }

    ShapeRendering::PaintInfo ignoring;
    ignoring.ignoreBlendModes = true;
    ShapeRendering::extractInfo(screen, ignoring);
    EXPECT_EQ(ignoring.blendMode, int32_t(SkBlendMode::kSrcOver)) << "blend modes ignored";
}

TEST(MeshPainting, PixelsOfGroupsMattesGuidesAndFrames) {
    struct Sample {
        int x, y;
        SkColor premul;
    };
    struct Case {
        const char* name;
        PolyMesh mesh;
        std::vector<Sample> samples;
    };

    // A half-opaque group over its own red square, with two overlapping children on top.
    PolyMesh group = box(0, 0, 16, 16, 0xffff0000u);
    group.isGroup = true;
    group.setOpacity(0.5);
    group.addSubmesh(box(20, 0, 16, 16, 0xff00ff00u));
    group.addSubmesh(box(28, 0, 16, 16, 0xff0000ffu));

    // Content over the left half, a matte over the top half.
    PolyMesh matte;
    matte.addSubmesh(box(0, 0, 48, 24, 0xffffffffu));
    PolyMesh painted = box(0, 0, 24, 48, 0xffff0000u);
    painted.setTrackMatte(matte);
    PolyMesh over = painted;
    over.setTrackMatteMode(orrery::MatteOver);

    PolyMesh guide = box(0, 0, 16, 16, 0xffff0000u);
    guide.isGuide = true;
    guide.addSubmesh(box(20, 20, 8, 8, 0xff00ff00u));

    // A frame's feathered mask clips hard, as any clip of a frame does.
    PolyMesh frame;
    frame.isComposition = true;
    PolyMesh framed = box(0, 0, 48, 48, 0xff0000ffu);
    frame.addSubmesh(framed);
    frame.setClippingMask(rectPath(0, 0, 24, 48));
    frame.setFeather(4);
    frame.setFeatherClippingMask(true);

    const Case cases[] = {
        {"group", group, {{8, 8, 0xffff0000}, {24, 8, 0x80008000}, {32, 8, 0x80000080}, {40, 8, 0x80000080}}},
        {"matte painted: content only inside the matte",
         painted,
         {{8, 8, 0xffff0000}, {8, 40, 0x00000000}, {40, 8, 0x00000000}}},
        {"matte over: content unmasked over the matte",
         over,
         {{8, 8, 0xffff0000}, {8, 40, 0xffff0000}, {40, 8, 0xffffffff}, {40, 40, 0x00000000}}},
        {"a guide and its children are hidden", guide, {{8, 8, 0x00000000}, {24, 24, 0x00000000}}},
        {"a frame's feathered mask", frame, {{20, 8, 0xff0000ff}, {25, 8, 0x00000000}, {40, 8, 0x00000000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sk_sp<SkSurface> surface = makeImage();
        ShapeRendering::paintMesh(c.mesh, paintInfoFor(surface->getCanvas()));
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
            expectPremul(*surface, s.x, s.y, s.premul);
        }
    }
}

} // namespace
