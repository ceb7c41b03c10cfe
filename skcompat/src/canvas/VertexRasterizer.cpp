#include "canvas/VertexRasterizer.h"

#include "canvas/Compositor.h"
#include "core/SkVerticesPriv.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPoint3.h"
#include "pipeline/Blend.h"
#include "shaders/SkShaderBase.h"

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

// a*x + b*y + c: positive inside, for a triangle turned counter-clockwise in device space.
struct Edge {
    double a = 0;
    double b = 0;
    double c = 0;
    // Pixels whose centre lies exactly on the edge belong to the triangle on one side only.
    bool inclusive = false;

    double at(double x, double y) const { return a * x + b * y + c; }
    bool inside(double value) const { return inclusive ? value >= 0 : value > 0; }
};

Edge makeEdge(const SkPoint& from, const SkPoint& to) {
    Edge edge;
    edge.a = static_cast<double>(from.fY) - to.fY;
    edge.b = static_cast<double>(to.fX) - from.fX;
    edge.c = static_cast<double>(from.fX) * to.fY - static_cast<double>(from.fY) * to.fX;
    // Top-left rule: left edges and horizontal top edges own their boundary pixels.
    edge.inclusive = edge.a > 0 || (edge.a == 0 && edge.b < 0);
    return edge;
}

class TriangleFiller {
public:
    TriangleFiller(SkBlendMode mode, const SkPaint& paint, const SkMatrix& ctm, const DrawTarget& target,
                   const DeviceClip& clip)
        : fMode(mode), fPaint(paint), fCtm(ctm), fClip(clip),
          fCompositor(target, clip, paint.getBlendMode_or(SkBlendMode::kSrcOver), false) {}

    void fill(const SkPoint device[3], const SkPMColor4f* colors, std::unique_ptr<ShaderContext> shader);

private:
    void fillSpan(int y, int x, int count, const Edge edges[3], double area, const SkPMColor4f* colors,
                  ShaderContext* shader);

    SkBlendMode fMode;
    const SkPaint& fPaint;
    SkMatrix fCtm;
    const DeviceClip& fClip;
    Compositor fCompositor;
    ColorSpan fShaded;
    ColorSpan fColors;
};

void TriangleFiller::fill(const SkPoint device[3], const SkPMColor4f* colors,
                          std::unique_ptr<ShaderContext> shader) {
    SkPoint p[3] = {device[0], device[1], device[2]};
    const SkPMColor4f* c[3] = {colors, colors ? colors + 1 : nullptr, colors ? colors + 2 : nullptr};
    double area = (static_cast<double>(p[1].fX) - p[0].fX) * (static_cast<double>(p[2].fY) - p[0].fY) -
                  (static_cast<double>(p[2].fX) - p[0].fX) * (static_cast<double>(p[1].fY) - p[0].fY);
    if (!(std::abs(area) > 0) || !std::isfinite(area)) {
        return;
    }
    SkPMColor4f ordered[3];
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(c[1], c[2]);
        area = -area;
    }
    if (colors) {
        ordered[0] = *c[0];
        ordered[1] = *c[1];
        ordered[2] = *c[2];
    }
    // Each weight is the edge function of the opposite edge over the area.
    Edge edges[3] = {makeEdge(p[1], p[2]), makeEdge(p[2], p[0]), makeEdge(p[0], p[1])};
    SkRect bounds;
    bounds.setBounds(p, 3);
    SkIRect rows = fClip.bounds();
    if (!rows.intersect(bounds.roundOut())) {
        return;
    }
    for (int y = rows.fTop; y < rows.fBottom; ++y) {
        double cy = y + 0.5;
        // The centres inside lie between the edges' crossings; a pixel of margin absorbs rounding
        // and the exact test below decides.
        double left = rows.fLeft;
        double right = rows.fRight;
        for (const Edge& edge : edges) {
            if (edge.a != 0) {
                double cross = -(edge.b * cy + edge.c) / edge.a - 0.5;
                if (edge.a > 0) {
                    left = std::max(left, std::floor(cross) - 1);
                } else {
                    right = std::min(right, std::ceil(cross) + 2);
                }
            } else if (!edge.inside(edge.b * cy + edge.c)) {
                right = left;
            }
        }
        if (!(left < right)) {
            continue;
        }
        int x = static_cast<int>(left);
        int end = static_cast<int>(right);
        while (x < end) {
            int n = std::min(end - x, kMaxSpan);
            this->fillSpan(y, x, n, edges, area, colors ? ordered : nullptr, shader.get());
            x += n;
        }
    }
}

void TriangleFiller::fillSpan(int y, int x, int count, const Edge edges[3], double area,
                              const SkPMColor4f* colors, ShaderContext* shader) {
    double cy = y + 0.5;
    int first = -1;
    int last = -1;
    float weights[3][kMaxSpan];
    for (int i = 0; i < count; ++i) {
        double cx = x + i + 0.5;
        double e0 = edges[0].at(cx, cy);
        double e1 = edges[1].at(cx, cy);
        double e2 = edges[2].at(cx, cy);
        if (edges[0].inside(e0) && edges[1].inside(e1) && edges[2].inside(e2)) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
        weights[0][i] = static_cast<float>(e0 / area);
        weights[1][i] = static_cast<float>(e1 / area);
        weights[2][i] = static_cast<float>(e2 / area);
    }
    if (first < 0) {
        return;
    }
    // A triangle is convex, so the pixels inside one row are contiguous.
    int n = last - first + 1;
    int start = x + first;
    if (colors) {
        for (int i = 0; i < n; ++i) {
            float w0 = weights[0][first + i];
            float w1 = weights[1][first + i];
            float w2 = weights[2][first + i];
            fColors.r[i] = w0 * colors[0].fR + w1 * colors[1].fR + w2 * colors[2].fR;
            fColors.g[i] = w0 * colors[0].fG + w1 * colors[1].fG + w2 * colors[2].fG;
            fColors.b[i] = w0 * colors[0].fB + w1 * colors[1].fB + w2 * colors[2].fB;
            fColors.a[i] = w0 * colors[0].fA + w1 * colors[1].fA + w2 * colors[2].fA;
        }
    }
    ColorSpan* result = &fColors;
    if (shader) {
        shader->shadeSpan(start, y, n, fShaded);
        if (colors) {
            blendSpan(fMode, fShaded, fColors, n);
        } else {
            result = &fShaded;
        }
    } else if (!colors) {
        SkPMColor4f color = fPaint.getColor4f().makeOpaque().premul();
        std::fill_n(fColors.r, n, color.fR);
        std::fill_n(fColors.g, n, color.fG);
        std::fill_n(fColors.b, n, color.fB);
        std::fill_n(fColors.a, n, color.fA);
    }
    float alpha = fPaint.getAlphaf();
    if (alpha != 1) {
        for (int i = 0; i < n; ++i) {
            result->r[i] *= alpha;
            result->g[i] *= alpha;
            result->b[i] *= alpha;
            result->a[i] *= alpha;
        }
    }
    fCompositor.composite(y, start, n, nullptr, *result);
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

    TriangleFiller filler(mode, paint, ctm, target, clip);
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
