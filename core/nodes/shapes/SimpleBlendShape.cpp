#include "core/nodes/shapes/SimpleBlendShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/distributions/ShapeDistributions.h"
#include "core/util/RealFFT.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Points of the input path that are sampled.
constexpr int kMaxSampledPoints = 10;

} // namespace

void simpleBlendShape::setup() {
    setNodeOutput("polyMesh", &simpleBlendShape::calcShape);
    ShapeNode::setup();
}

void simpleBlendShape::calcShape(Var& out, InputManager& in) {
    if (!orrery::heldValue<PolyMesh>(out) || !isUsed(in))
        return;
    static const struct {
        int inputPath = orrery::attrIdOf("testFft", "inputPath");
        int polyMesh = orrery::attrIdOf("shape", "polyMesh");
    } id;
    Attribute* inputPath = in.internal(id.inputPath);
    if (!inputPath || !inputPath->inputAttr())
        return;
    const PolyMesh mesh = in.value<PolyMesh>(in.external(inputPath, id.polyMesh));
    const orrery::Path& path = *mesh.geometry();
    const int n = std::min(path.pointCount(), kMaxSampledPoints);
    const std::vector<double> samples = samplePathPoints(path, n);
    const int length = int(samples.size());
    // The transform takes only powers of two; other lengths are not analysed.
    if (orrery::RealFFT::isValidLength(length)) {
        std::vector<float> input(samples.begin(), samples.end());
        std::vector<float> output(samples.size());
        orrery::RealFFT(length).forward(input.data(), output.data());
        const int half = length / 2;
        for (int i = 0; i < length; ++i) {
            const int f = i % 2 == 1 ? length - (i + 1) / 2 : i / 2;
            const int freq = (f + half) % length - half;
            // Bins above the middle are the conjugates of those below it.
            const int bin = f <= half ? f : length - f;
            const double re = output[size_t(bin)];
            const double imaginary = bin == 0 || bin == half ? 0.0 : output[size_t(half + bin)];
            const double im = f <= half ? imaginary : -imaginary;
            const double amp = std::sqrt(re * re + im * im) / length;
            const double phase = std::atan2(re, im);
            spdlog::debug("fftOut: {} freq: {} amp: {} phase: {}", output[size_t(i)], freq, amp, phase);
        }
    }
    applyCommon(out, in);
}
