#include "src/canvas/VertexRasterizer.h"

#include "src/canvas/Compositor.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/core/SkVerticesPriv.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPoint3.h"
#include "src/pipeline/Blend.h"
#include "src/shaders/SkShaderBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace skc {

namespace {

// The three vertex numbers of each triangle the mode describes.
std::vector<std::array<int, 3>> triangleList(const SkVerticesPriv& vertices) {
    int count = vertices.indices() ? vertices.indexCount() : vertices.vertexCount();
    auto vertexAt = [&](int i) { return vertices.indices() ? static_cast<int>(vertices.indices()[i]) : i; };
    std::vector<std::array<int, 3>> triangles;
    switch (vertices.mode()) {
    case SkVertices::kTriangles_VertexMode:
        for (int i = 0; i + 2 < count; i += 3) {
            triangles.push_back({vertexAt(i), vertexAt(i + 1), vertexAt(i + 2)});
        }
        break;
    case SkVertices::kTriangleStrip_VertexMode:
        for (int i = 0; i + 2 < count; ++i) {
            triangles.push_back({vertexAt(i), vertexAt(i + 1), vertexAt(i + 2)});
        }
        break;
    case SkVertices::kTriangleFan_VertexMode:
        for (int i = 1; i + 1 < count; ++i) {
            triangles.push_back({vertexAt(0), vertexAt(i), vertexAt(i + 1)});
        }
        break;
    }
    return triangles;
}

// a*x + b*y + c, over the triangle's doubled area: the weight of the opposite vertex.
struct Weight {
    double a = 0;
    double b = 0;
    double c = 0;

    double at(double x, double y) const { return a * x + b * y + c; }
};

Weight makeWeight(const SkPoint& from, const SkPoint& to, double area) {
    return {(static_cast<double>(from.fY) - to.fY) / area, (static_cast<double>(to.fX) - from.fX) / area,
            (static_cast<double>(from.fX) * to.fY - static_cast<double>(from.fY) * to.fX) / area};
}

// One triangle edge as skia's non-anti-aliased scan conversion walks it: end points rounded to 1/64
// pixel, rows [top, bottom) whose centres it spans, and x at each row centre in 16.16 fixed point.
// Pixels then run from the rounded left x to the rounded right x, so they match skia's exactly.
struct FixedEdge {
    int64_t top = 0;
    int64_t bottom = 0;
    int64_t x = 0;
    int64_t dx = 0;

    int64_t xAt(int64_t row) const { return x + (row - top) * dx; }
};

// False for edges that cross no row centre.
bool makeFixedEdge(SkPoint a, SkPoint b, FixedEdge* edge) {
    if (a.fY > b.fY) {
        std::swap(a, b);
    }
    auto toDot6 = [](float v) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(v) * 64)); };
    int64_t x0 = toDot6(a.fX);
    int64_t y0 = toDot6(a.fY);
    int64_t x1 = toDot6(b.fX);
    int64_t y1 = toDot6(b.fY);
    edge->top = (y0 + 32) >> 6;
    edge->bottom = (y1 + 32) >> 6;
    if (edge->top == edge->bottom) {
        return false;
    }
    int64_t slope = (x1 - x0) * 65536 / (y1 - y0);
    int64_t toCentre = (edge->top << 6) + 32 - y0;
    edge->x = (x0 + ((slope * toCentre) >> 16)) << 10;
    edge->dx = slope;
    return true;
}

int64_t roundFixed(int64_t x) {
    return (x + 0x8000) >> 16;
}

class TriangleFiller {
public:
    TriangleFiller(SkBlendMode mode, const SkPaint& paint, const DrawTarget& target, const DeviceClip& clip)
        : fMode(mode), fPaint(paint), fClip(clip),
          fCompositor(target, clip, paint.getBlendMode_or(SkBlendMode::kSrcOver), false) {}

    void fill(const SkPoint device[3], const SkPMColor4f* colors, std::unique_ptr<ShaderContext> shader);

private:
    void fillSpan(int y, int x, int count, const Weight weights[3], const SkPMColor4f* colors,
                  ShaderContext* shader);

    SkBlendMode fMode;
    const SkPaint& fPaint;
    const DeviceClip& fClip;
    Compositor fCompositor;
    ColorSpan fShaded;
    ColorSpan fColors;
};

void TriangleFiller::fill(const SkPoint device[3], const SkPMColor4f* colors,
                          std::unique_ptr<ShaderContext> shader) {
    // Coordinates this large leave the pixel grid's fixed-point range; nothing visible is lost at
    // the sizes pixels come in.
    constexpr float kMaxCoordinate = 1 << 24;
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(device[i].fX) < kMaxCoordinate && std::abs(device[i].fY) < kMaxCoordinate)) {
            return;
        }
    }
    const SkPoint* p = device;
    double area = (static_cast<double>(p[1].fX) - p[0].fX) * (static_cast<double>(p[2].fY) - p[0].fY) -
                  (static_cast<double>(p[2].fX) - p[0].fX) * (static_cast<double>(p[1].fY) - p[0].fY);
    if (area == 0) {
        return;
    }
    Weight weights[3] = {makeWeight(p[1], p[2], area), makeWeight(p[2], p[0], area),
                         makeWeight(p[0], p[1], area)};
    FixedEdge edges[3];
    int edgeCount = 0;
    for (int i = 0; i < 3; ++i) {
        edgeCount += makeFixedEdge(p[i], p[(i + 1) % 3], &edges[edgeCount]);
    }
    const SkIRect& clip = fClip.bounds();
    int64_t firstRow = clip.fBottom;
    int64_t lastRow = clip.fTop;
    for (int i = 0; i < edgeCount; ++i) {
        firstRow = std::min(firstRow, edges[i].top);
        lastRow = std::max(lastRow, edges[i].bottom);
    }
    int top = static_cast<int>(std::max<int64_t>(firstRow, clip.fTop));
    int bottom = static_cast<int>(std::min<int64_t>(lastRow, clip.fBottom));
    for (int y = top; y < bottom; ++y) {
        int64_t left = INT64_MAX;
        int64_t right = INT64_MIN;
        int active = 0;
        for (int i = 0; i < edgeCount; ++i) {
            if (edges[i].top <= y && y < edges[i].bottom) {
                int64_t x = roundFixed(edges[i].xAt(y));
                left = std::min(left, x);
                right = std::max(right, x);
                ++active;
            }
        }
        if (active < 2) {
            continue;
        }
        int x = static_cast<int>(std::max<int64_t>(left, clip.fLeft));
        int end = static_cast<int>(std::min<int64_t>(right, clip.fRight));
        while (x < end) {
            int n = std::min(end - x, kMaxSpan);
            this->fillSpan(y, x, n, weights, colors, shader.get());
            x += n;
        }
    }
}

void TriangleFiller::fillSpan(int y, int x, int count, const Weight weights[3], const SkPMColor4f* colors,
                              ShaderContext* shader) {
    double cy = y + 0.5;
    if (colors) {
        for (int i = 0; i < count; ++i) {
            double cx = x + i + 0.5;
            float w0 = static_cast<float>(weights[0].at(cx, cy));
            float w1 = static_cast<float>(weights[1].at(cx, cy));
            float w2 = static_cast<float>(weights[2].at(cx, cy));
            fColors.r[i] = w0 * colors[0].fR + w1 * colors[1].fR + w2 * colors[2].fR;
            fColors.g[i] = w0 * colors[0].fG + w1 * colors[1].fG + w2 * colors[2].fG;
            fColors.b[i] = w0 * colors[0].fB + w1 * colors[1].fB + w2 * colors[2].fB;
            fColors.a[i] = w0 * colors[0].fA + w1 * colors[1].fA + w2 * colors[2].fA;
        }
    }
    // Without a shader the paint's colour is the source the vertex colours are blended with.
    if (shader) {
        shader->shadeSpan(x, y, count, fShaded);
    } else {
        SkPMColor4f color = fPaint.getColor4f().makeOpaque().premul();
        std::fill_n(fShaded.r, count, color.fR);
        std::fill_n(fShaded.g, count, color.fG);
        std::fill_n(fShaded.b, count, color.fB);
        std::fill_n(fShaded.a, count, color.fA);
    }
    ColorSpan* result = &fShaded;
    if (colors) {
        blendSpan(fMode, fShaded, fColors, count);
        result = &fColors;
    }
    float alpha = fPaint.getAlphaf();
    if (alpha != 1) {
        for (int i = 0; i < count; ++i) {
            result->r[i] *= alpha;
            result->g[i] *= alpha;
            result->b[i] *= alpha;
            result->a[i] *= alpha;
        }
    }
    if (fPaint.getColorFilter()) {
        asColorFilterBase(fPaint.getColorFilter())->filterSpan(*result, count);
    }
    fCompositor.composite(y, x, count, nullptr, *result);
}

} // namespace

void drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint, const SkMatrix& ctm,
                  const DrawTarget& target, const DeviceClip& clip) {
    SkVerticesPriv data(vertices);
    int vertexCount = data.vertexCount();
    const SkPoint* positions = data.positions();
    const SkPoint* texs = data.texCoords() ? data.texCoords() : positions;
    const SkShaderBase* shader = paint.getShader() ? asShaderBase(paint.getShader()) : nullptr;

    std::vector<SkPoint> device(vertexCount);
    std::vector<bool> visible(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        SkPoint3 source = {positions[i].fX, positions[i].fY, 1};
        SkPoint3 mapped;
        ctm.mapHomogeneousPoints(&mapped, &source, 1);
        // Points behind the viewer (w <= 0) have no place on the device.
        visible[i] = mapped.fZ > 0;
        device[i] = visible[i] ? SkPoint{mapped.fX / mapped.fZ, mapped.fY / mapped.fZ} : SkPoint{0, 0};
    }
    std::vector<SkPMColor4f> colors;
    if (data.colors()) {
        colors.reserve(vertexCount);
        for (int i = 0; i < vertexCount; ++i) {
            colors.push_back(SkColor4f::FromColor(data.colors()[i]).premul());
        }
    }

    TriangleFiller filler(mode, paint, target, clip);
    for (const auto& triangle : triangleList(data)) {
        if (!visible[triangle[0]] || !visible[triangle[1]] || !visible[triangle[2]]) {
            continue;
        }
        std::unique_ptr<ShaderContext> context;
        if (shader) {
            // The shader sees texture coordinates: map them onto the triangle's positions.
            SkPoint tex[3] = {texs[triangle[0]], texs[triangle[1]], texs[triangle[2]]};
            SkPoint pos[3] = {positions[triangle[0]], positions[triangle[1]], positions[triangle[2]]};
            SkMatrix texToLocal;
            if (!texToLocal.setPolyToPoly(tex, pos, 3)) {
                continue;
            }
            context = shader->makeContext({SkMatrix::Concat(ctm, texToLocal), 1.0f});
            if (!context) {
                continue;
            }
        }
        SkPoint points[3] = {device[triangle[0]], device[triangle[1]], device[triangle[2]]};
        SkPMColor4f triangleColors[3];
        if (!colors.empty()) {
            for (int k = 0; k < 3; ++k) {
                triangleColors[k] = colors[triangle[k]];
            }
        }
        filler.fill(points, colors.empty() ? nullptr : triangleColors, std::move(context));
    }
}

} // namespace skc
