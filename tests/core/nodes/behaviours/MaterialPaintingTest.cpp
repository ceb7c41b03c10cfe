#include "core/nodes/CompNode.h"
#include "include/core/SkStrokeRec.h"
#include "include/effects/SkDashPathEffect.h"
#include "include/effects/SkTrimPathEffect.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

constexpr int kSide = 64;

// A 40 x 40 square in a 64 x 64 composition with a transparent background, styled by material nodes,
// drawn as a render draws it and compared with the same square drawn straight onto a canvas.
class MaterialPaintingTest : public BehaviourGraphTest {
protected:
    void SetUp() override {
        BehaviourGraphTest::SetUp();
        comp = add<CompNode>("compNode");
        comp->setResolution({kSide, kSide});
        comp->setBackgroundColor(Color(0x00000000u));
        square = rectangle(40, 40, comp);
    }

    // The square as the test shape builds it.
    static SkPath squarePath() {
        SkPath path;
        path.addRect(SkRect::MakeLTRB(-20, -20, 20, 20));
        return path;
    }

    static sk_sp<SkSurface> reference(const SkPaint& paint, const SkPath& path = squarePath()) {
        sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(kSide, kSide);
        SkCanvas* canvas = surface->getCanvas();
        canvas->setMatrix(
            SkMatrix::Concat(SkMatrix::Translate(kSide / 2.0f, kSide / 2.0f), SkMatrix::Scale(1, -1)));
        canvas->drawPath(path, paint);
        return surface;
    }

    // Every pixel within the tolerance; anti-aliased edges get one more step.
    static void expectSame(SkSurface& actual, SkSurface& expected) {
        SkPixmap a;
        SkPixmap e;
        ASSERT_TRUE(actual.peekPixels(&a));
        ASSERT_TRUE(expected.peekPixels(&e));
        int mismatches = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const SkColor ca = a.getColor(x, y);
                const SkColor ce = e.getColor(x, y);
                const int alpha = int(SkColorGetA(ce));
                const int tolerance = alpha > 0 && alpha < 120 ? 3 : 2;
                for (int shift : {0, 8, 16, 24}) {
                    if (std::abs(int((ca >> shift) & 0xFF) - int((ce >> shift) & 0xFF)) > tolerance &&
                        ++mismatches < 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << ca << " vs " << ce;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }

    CompNode* comp = nullptr;
    TestRectangle* square = nullptr;
};

TEST_F(MaterialPaintingTest, HalfTransparentColourMaterialFillsAsTheCanvasDoes) {
    NodeBase* material = add("colorMaterial");
    material->setAttr("materialColor", Var(Color(0xff2080e0u)));
    material->setAttr("alpha", Var(50.0));
    connect(material, "out", square, "material");
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(SkColorSetARGB(128, 0x20, 0x80, 0xe0));
    expectSame(*orrery::test::renderComposition(comp, kSide, kSide), *reference(paint));
}

TEST_F(MaterialPaintingTest, DashedTrimmedStrokeMaterialOutlinesAsTheCanvasDoes) {
    NodeBase* fill = add("colorMaterial");
    fill->setAttr("alpha", Var(0.0));
    connect(fill, "out", square, "material");
    NodeBase* material = add("strokeMaterial");
    material->setAttr("width", Var(3.0));
    material->setAttr("strokeColor", Var(Color(0xffffffffu)));
    material->setAttr("dashPattern", Var(std::string("10,5")));
    material->setAttr("trim", Var(true));
    material->setAttr("trimStart", Var(0.0));
    material->setAttr("trimEnd", Var(50.0));
    connect(material, "out", square, "stroke");
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(3);
    paint.setColor(SK_ColorWHITE);
    const SkScalar intervals[] = {10, 5};
    paint.setPathEffect(SkDashPathEffect::Make(intervals, 2, 0));
    // The trim keeps the first half of the outline; the dashes run along what is kept.
    SkPath trimmed;
    SkStrokeRec hairline(SkStrokeRec::kHairline_InitStyle);
    ASSERT_TRUE(SkTrimPathEffect::Make(0, 0.5f)->filterPath(&trimmed, squarePath(), &hairline, nullptr));
    expectSame(*orrery::test::renderComposition(comp, kSide, kSide), *reference(paint, trimmed));
}

} // namespace
