#include "core/render/painting/ParticlePainting.h"

#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "core/render/painting/PaintParameters.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkVertices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrery {

namespace {

struct Batch {
    std::vector<SkPoint> positions;
    std::vector<SkPoint> texCoords;
    std::vector<SkColor> colors;
    std::vector<uint16_t> indices;
};

// Values outside the int range are pinned to it, so a runaway frame offset cannot overflow.
int clampedInt(double value) {
    if (!(value > std::numeric_limits<int>::min()))
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return value < std::numeric_limits<int>::max() ? static_cast<int>(value)
                                                   : std::numeric_limits<int>::max();
}

// The horizontal offset into the atlas row of the cell the particle shows now.
double frameOffset(const ParticleData& particle, const AtlasSequence& cell, double compFps) {
    double offset = std::max(particle.imageIndex * cell.width, 0.0);
    if (particle.sequenceMode == 1) {
        const double age = 1.0 - particle.life;
        const double frame = cell.fitToLifespan
                                 ? std::floor(age * (cell.frameCount - 1))
                                 : std::floor(cell.fps / compFps * age * particle.lifespan * compFps);
        offset += frame * cell.width;
    }
    if (cell.loopSequence) {
        const int period = clampedInt(cell.frameCount * cell.width);
        if (period != 0)
            offset = clampedInt(offset) % period;
    }
    const double last = (cell.frameCount - 1) * cell.width;
    return offset <= last ? offset : last;
}

} // namespace

int particlesPerBatch(int indicesPerParticle, int verticesPerParticle) {
    if (indicesPerParticle <= 0 || indicesPerParticle >= 65536 || verticesPerParticle <= 0)
        return 0;
    return std::min(65535 / indicesPerParticle, 65536 / verticesPerParticle);
}

void paintParticles(ShapeRendering::PaintInfo info, PolyMesh mesh) {
    if (!mesh.particles)
        return;
    const ParticleShapeData& data = *mesh.particles;
    const std::vector<ParticleData>& records = data.pool.particles;
    const std::vector<SkPoint>& shape = data.shapePoints;
    const std::vector<num2<double>>& uvs = data.shapeTxtPoints;
    const int indicesPerParticle = data.shapeIndices.count();
    const int liveCount = data.pool.liveCount;
    if (indicesPerParticle == 0 || shape.empty() || records.empty() || data.compFps == 0.0 || uvs.empty() ||
        liveCount <= 0)
        return;
    const int perBatch = particlesPerBatch(indicesPerParticle, static_cast<int>(shape.size()));
    if (perBatch == 0)
        return;

    std::vector<Batch> batches(1);
    int slot = 0;
    int emitted = 0;
    const AtlasSequence noCell;
    for (const num2<int>& live : data.pool.sortedIds) {
        if (emitted >= liveCount)
            break;
        if (live.x < 0 || static_cast<size_t>(live.x) >= records.size())
            continue;
        const ParticleData& particle = records[static_cast<size_t>(live.x)];
        if (!particle.alive)
            continue;
        if (slot == perBatch) {
            batches.emplace_back();
            slot = 0;
        }
        Batch& batch = batches.back();
        SkMatrix placement =
            SkMatrix::Translate(static_cast<float>(particle.position.x * data.pool.worldScale),
                                static_cast<float>(particle.position.y * data.pool.worldScale));
        placement.preScale(static_cast<float>(particle.scale.x), static_cast<float>(particle.scale.y));
        placement.preRotate(particle.rotation);
        const auto found = data.atlas.sequences.find(particle.imageSource);
        const AtlasSequence& cell = found != data.atlas.sequences.end() ? found->second : noCell;
        const double offset = frameOffset(particle, cell, data.compFps);
        double sx = 1.0, sy = 1.0, ox = 0.0, oy = 0.0;
        if (cell.scaleMode == 2) {
            sy = cell.width / cell.height;
            oy = (0.5 - sy / 2.0) * cell.height;
        } else if (cell.scaleMode == 1) {
            sx = cell.height / cell.width;
            ox = (0.5 - sx / 2.0) * cell.width;
        }
        const auto size = static_cast<float>(particle.radius * data.shapeScale);
        const uint16_t base = static_cast<uint16_t>(shape.size() * static_cast<size_t>(slot));
        for (size_t k = 0; k < shape.size(); ++k) {
            batch.positions.push_back(placement.mapPoint(shape[k] * size));
            batch.colors.push_back(static_cast<SkColor>(particle.color));
            const num2<double>& uv = uvs[k % uvs.size()];
            batch.texCoords.push_back(
                SkPoint::Make(static_cast<float>((1.0 - uv.x) * cell.width * sx + ox + offset),
                              static_cast<float>(uv.y * cell.height * sy + oy + cell.yOffset)));
        }
        for (int j = 0; j < indicesPerParticle; ++j)
            batch.indices.push_back(static_cast<uint16_t>(base + data.shapeIndices[j]));
        ++slot;
        ++emitted;
    }

    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setShader(data.atlas.shader.shader);
    paint.setBlendMode(isSkiaBlendMode(data.blendMode) ? static_cast<SkBlendMode>(data.blendMode)
                                                       : SkBlendMode::kSrcOver);
    const auto alpha = static_cast<uint32_t>(static_cast<int64_t>(data.opacity * 255.0));
    paint.setAlphaf(static_cast<float>(alpha) * (1.0f / 255.0f));
    const SkBlendMode vertexMode = isSkiaBlendMode(data.imageBlendMode)
                                       ? static_cast<SkBlendMode>(data.imageBlendMode)
                                       : SkBlendMode::kSrcOver;
    for (const Batch& batch : batches)
        drawVertexBatch(batch.positions, batch.texCoords, batch.colors, batch.indices, info, paint,
                        vertexMode);
}

void drawVertexBatch(const std::vector<SkPoint>& positions, const std::vector<SkPoint>& texCoords,
                     const std::vector<SkColor>& colors, const std::vector<uint16_t>& indices,
                     ShapeRendering::PaintInfo info, SkPaint paint, SkBlendMode vertexMode) {
    if (positions.empty())
        return;
    sk_sp<SkVertices> vertices = SkVertices::MakeCopy(
        SkVertices::kTriangles_VertexMode, static_cast<int>(positions.size()), positions.data(),
        texCoords.data(), colors.data(), static_cast<int>(indices.size()), indices.data());
    if (vertices)
        info.canvas->drawVertices(vertices, vertexMode, paint);
}

} // namespace orrery
