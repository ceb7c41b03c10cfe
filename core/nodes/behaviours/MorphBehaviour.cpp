#include "core/nodes/behaviours/MorphBehaviour.h"

#include "core/geometry/PolyMesh.h"
#include "core/geometry/Rect.h"
#include "core/graph/Attribute.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/Pulled.h"

#include <algorithm>
#include <cmath>

namespace {

struct Ids {
    int strength = orrery::attrIdOf("morph", "strength");
    int quality = orrery::attrIdOf("morph", "quality");
    int samplingOffset = orrery::attrIdOf("morph", "samplingOffset");
    int mode = orrery::attrIdOf("morph", "mode");
    int target = orrery::attrIdOf("morph", "target");
    int shapePolyMesh = orrery::attrIdOf("shape", "polyMesh");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// The constant of the stored scenes' series, a little short of two pi.
constexpr double turn = 6.28318530718;

num2<double> centreOf(const std::vector<num2<double>>& contour) {
    const orrery::Rect box = orrery::boundingRect(contour);
    return box.position + box.size * 0.5;
}

// Pads the shorter contour list with one-point contours at the centres of the longer one's.
void pad(std::vector<std::vector<num2<double>>>& shorter,
         const std::vector<std::vector<num2<double>>>& longer) {
    for (size_t i = shorter.size(); i < longer.size(); ++i)
        shorter.push_back({centreOf(longer[i])});
}

std::vector<num2<double>> linearBlend(const std::vector<double>& source, const std::vector<double>& target,
                                      double s, bool closeLikeTarget) {
    std::vector<num2<double>> points;
    for (size_t k = 0; k + 1 < source.size(); k += 2)
        points.push_back({source[k] * (1 - s) + target[k] * s, source[k + 1] * (1 - s) + target[k + 1] * s});
    if (closeLikeTarget && !points.empty())
        points.push_back(points.front());
    return points;
}

std::vector<num2<double>> frequencyBlend(const std::vector<double>& source, const std::vector<double>& target,
                                         double s, InputManager& manager,
                                         const std::vector<Attribute*>& falloffs) {
    const size_t h = source.size() / 2;
    orrery::FourierCoefficients from = orrery::fourierCoefficients(source);
    const orrery::FourierCoefficients to = orrery::fourierCoefficients(target);
    for (size_t k = 0; k < h; ++k) {
        const double w = orrery::evaluateFalloffs(manager, falloffs, {source[2 * k], source[2 * k + 1]}) * s;
        const auto blend = [w](double a, double b) { return a + (b - a) * w; };
        from.xAmplitude[k] = blend(from.xAmplitude[k], to.xAmplitude[k]);
        from.yAmplitude[k] = blend(from.yAmplitude[k], to.yAmplitude[k]);
        from.xPhase[k] = blend(from.xPhase[k], to.xPhase[k]);
        from.yPhase[k] = blend(from.yPhase[k], to.yPhase[k]);
    }
    std::vector<num2<double>> points;
    const double step = turn / double(h);
    for (double t = 0; t < turn; t += step) {
        num2<double> point{0.0, 0.0};
        for (size_t k = 0; k < h; ++k) {
            point.x += from.xAmplitude[k] * std::cos(from.xFrequency[k] * t + from.xPhase[k]);
            point.y += from.yAmplitude[k] * std::sin(from.yFrequency[k] * t + from.yPhase[k] + 1.57079632679);
        }
        points.push_back(point);
    }
    return points;
}

} // namespace

namespace orrery {

void flattenMeshes(PolyMesh& mesh, std::vector<PolyMesh*>& list) {
    for (PolyMesh& submesh : mesh.submeshes)
        flattenMeshes(submesh, list);
    list.push_back(&mesh);
}

uint32_t nextPowerOfTwo(uint32_t v) {
    --v;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

std::vector<double> resampleContour(const std::vector<num2<double>>& contour, int count, int offset) {
    const auto a = int64_t(contour.size());
    if (count <= 0 || a == 0)
        return {};
    std::vector<double> samples;
    samples.reserve(size_t(count) * 2);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t j = ((i + offset) % count + count) % count;
        const double u = double(j) * (double(a) / count);
        const int64_t c = int64_t(std::floor(u)) % a;
        const double t = u - double(c);
        const num2<double> from = contour[size_t(c)];
        const num2<double> sample = from + (contour[size_t((c + 1) % a)] - from) * t;
        samples.push_back(sample.x);
        samples.push_back(sample.y);
    }
    return samples;
}

FourierCoefficients fourierCoefficients(const std::vector<double>& samples) {
    const size_t h = samples.size() / 2;
    FourierCoefficients result;
    for (auto* list : {&result.xAmplitude, &result.xPhase, &result.xFrequency, &result.yAmplitude,
                       &result.yPhase, &result.yFrequency})
        list->resize(h);
    for (size_t f = 0; f < h; ++f) {
        double cx = 0, sx = 0, cy = 0, sy = 0;
        for (size_t j = 0; j < h; ++j) {
            const double angle = double(f) * turn * double(j) / double(h);
            const double cosine = std::cos(angle);
            const double sine = std::sin(angle);
            cx += samples[2 * j] * cosine;
            sx -= samples[2 * j] * sine;
            cy += samples[2 * j + 1] * cosine;
            sy -= samples[2 * j + 1] * sine;
        }
        cx /= double(h);
        sx /= double(h);
        cy /= double(h);
        sy /= double(h);
        result.xAmplitude[f] = std::sqrt(cx * cx + sx * sx);
        result.xPhase[f] = std::atan2(sx, cx);
        result.xFrequency[f] = double(f);
        result.yAmplitude[f] = std::sqrt(cy * cy + sy * sy);
        result.yPhase[f] = std::atan2(sy, cy);
        result.yFrequency[f] = double(f);
    }
    return result;
}

} // namespace orrery

void morphBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &morphBehaviour::morph);
}

void morphBehaviour::morph(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double s = pulled<double>(manager, ids().strength) * 0.01;
    const int quality = pulled<int>(manager, ids().quality);
    const int samplingOffset = pulled<int>(manager, ids().samplingOffset);
    const int mode = pulled<int>(manager, ids().mode);
    Attribute* target = getActiveAttribute(ids().target);
    if (!target || !target->inputAttr())
        return;
    PolyMesh targetMesh = manager.value<PolyMesh>(manager.external(target, ids().shapePolyMesh));
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    std::vector<PolyMesh*> sources;
    std::vector<PolyMesh*> targets;
    orrery::flattenMeshes(*mesh, sources);
    orrery::flattenMeshes(targetMesh, targets);
    const size_t pieces = std::max(sources.size(), targets.size());
    for (size_t o = 0; o < pieces; ++o) {
        std::vector<std::vector<num2<double>>> from = o < sources.size()
                                                          ? sources[o]->geometry()->toSubpathPolygons()
                                                          : std::vector<std::vector<num2<double>>>{};
        std::vector<std::vector<num2<double>>> to = o < targets.size()
                                                        ? targets[o]->geometry()->toSubpathPolygons()
                                                        : std::vector<std::vector<num2<double>>>{};
        pad(from, to);
        pad(to, from);
        orrery::Path path;
        for (size_t c = 0; c < from.size(); ++c) {
            const int64_t wanted = int64_t(std::max(from[c].size(), to[c].size())) * quality;
            const int count =
                wanted <= 0 ? 0
                            : int(orrery::nextPowerOfTwo(uint32_t(samplesPerContour.clamp(wanted, *this))));
            const std::vector<double> targetSamples = orrery::resampleContour(to[c], count, samplingOffset);
            const std::vector<double> sourceSamples = orrery::resampleContour(from[c], count, 0);
            std::vector<num2<double>> points;
            if (mode == 0) {
                const bool closed = !to[c].empty() && to[c].front() == to[c].back();
                points = linearBlend(sourceSamples, targetSamples, s, closed);
            } else if (mode == 1) {
                points = frequencyBlend(sourceSamples, targetSamples, s, manager, falloffAttributes());
            }
            path.addPolygon(points);
        }
        if (path.pointCount() == 0)
            continue;
        path.setFillRule(SkPathFillType::kWinding);
        if (o < sources.size())
            sources[o]->setGeometry(path);
        else
            mesh->addSubmesh(PolyMesh(path));
    }
}
