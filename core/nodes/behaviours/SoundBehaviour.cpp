#include "core/nodes/behaviours/SoundBehaviour.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/PersistentData.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/nodes/data/AudioSource.h"
#include "core/util/GraphCurveData.h"
#include "core/values/AssetId.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Ids {
    int fps = orrery::attrIdOf("sound", "fps");
    int clipping = orrery::attrIdOf("sound", "clipping");
    int subSteps = orrery::attrIdOf("sound", "subSteps");
    int smoothingFrames = orrery::attrIdOf("sound", "smoothingFrames");
    int eqGraph = orrery::attrIdOf("sound", "eqGraph");
    int useIndex = orrery::attrIdOf("sound", "useIndex");
    int offset = orrery::attrIdOf("sound", "offset");
    int frameOffset = orrery::attrIdOf("sound", "frameOffset");
    int time = orrery::attrIdOf("sound", "time");
    int bands = orrery::attrIdOf("sound", "bands");
    int file = orrery::attrIdOf("sound", "file");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

constexpr int windowSize = 1024;

// The cached loudest mean level of one file at one band count.
struct DBData {
    NodeBase* assetNode = nullptr;
    std::string assetKey;
    int fileSize = 0;
    double maximum = 0;
    int bands = 0;
};

// The sample frame a time in frames falls on.
int sampleFrame(double frames, double fps, double rate) {
    return orrery::roundToInt(frames / fps * rate);
}

std::vector<float> windowLevels(orrery::AudioSource& audio, int bands, int frame, float& peak) {
    const std::vector<float> spectrum = audio.doFFT(windowSize, unsigned(audio.getChannels()), frame);
    return audio.getFrequencyBands(bands, windowSize, spectrum, peak);
}

void displaceAlongNormals(PolyMesh& mesh, const std::vector<float>& levels, double factor, double offset) {
    const int bands = int(levels.size());
    orrery::forEachGeometryChildrenFirst(mesh, [&](PolyMesh& each) {
        orrery::Path& geometry = *each.geometry();
        const std::vector<num2<double>> normals = orrery::getNormals(geometry);
        const int count = geometry.pointCount();
        const int perBand = std::max(count / bands, 1);
        for (int i = 0; i < count; ++i) {
            const int band = std::min(i / perBand, bands - 1);
            const float scaled = float(levels[size_t(band)] * factor);
            const float distance = float(scaled + offset);
            const num2<double> normal = size_t(i) < normals.size() ? normals[size_t(i)] : num2<double>{};
            geometry.setPoint(i, geometry.pointAt(i) + normal * distance);
        }
    });
}

} // namespace

namespace orrery {

void accumulateBands(std::vector<float>& sum, const std::vector<float>& levels) {
    if (sum.empty() || sum.size() != levels.size())
        return;
    for (size_t b = 0; b < sum.size(); ++b)
        sum[b] += levels[b];
}

} // namespace orrery

void soundBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &soundBehaviour::computeLevel);
    setNodeOutput("maxDb", &soundBehaviour::computeMaxDb);
    setNodeOutput("length", &soundBehaviour::computeLength);
    getActiveAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
}

int soundBehaviour::bandCount(InputManager& manager) {
    return int(bands.clamp(orrery::pulled<int>(manager, ids().bands), *this));
}

void soundBehaviour::computeLevel(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double fps = pulled<double>(manager, ids().fps);
    if (!(fps > 0))
        return;
    const double factor = getSingleValueFalloff(manager);
    const double clipping = pulled<double>(manager, ids().clipping) * 0.01;
    // Negative counts read as none.
    int subSteps = std::max(pulled<int>(manager, ids().subSteps), 0);
    int smoothing = std::max(pulled<int>(manager, ids().smoothingFrames), 0);
    GraphCurveData eq;
    manager.pull(manager.internal(ids().eqGraph), eq);
    const bool useIndex = pulled<bool>(manager, ids().useIndex);
    const double offset = pulled<double>(manager, ids().offset);
    const double t = pulled<double>(manager, ids().time) - pulled<double>(manager, ids().frameOffset);
    if (t < 0) {
        out.setFromDouble(offset);
        return;
    }
    const int bandsWanted = bandCount(manager);
    const auto file = pulled<AssetId>(manager, ids().file);
    if (bandsWanted < 1) {
        setNotificationFlag(0);
        return;
    }
    orrery::AudioSource* audio = orrery::audioAssetFor(file);
    if (!audio || !audio->isValid()) {
        setNotificationFlag(1);
        return;
    }
    const int64_t planned = windows.clamp((int64_t(smoothing) + 1) * (int64_t(subSteps) + 1), *this);
    if (planned < (int64_t(smoothing) + 1) * (int64_t(subSteps) + 1)) {
        smoothing = int(std::min<int64_t>(smoothing, planned - 1));
        subSteps = int(planned / (smoothing + 1) - 1);
    }
    const int size = audio->getFileSize();
    const double rate = audio->getFileRate();
    std::vector<float> sum(size_t(bandsWanted), 0.0f);
    float peak = 0;
    for (int i = 0; i <= smoothing; ++i) {
        const double v = std::max(t - i, 0.0);
        const int p = sampleFrame(v, fps, rate);
        // At or past the end of the file; a frame too far for an int is past it too.
        if (p >= size || p < 0)
            return;
        const int q = sampleFrame(v - 1, fps, rate);
        const int64_t d = int64_t(p) - q;
        for (int j = 1; j <= subSteps && q >= 0; ++j) {
            const int64_t r = q + d / (subSteps + 1) * j;
            if (r >= size)
                break;
            orrery::accumulateBands(sum, windowLevels(*audio, bandsWanted, int(r), peak));
        }
        orrery::accumulateBands(sum, windowLevels(*audio, bandsWanted, p, peak));
    }
    const float divisor = float((int64_t(smoothing) + 1) * (int64_t(subSteps) + 1));
    const double threshold = peak * clipping;
    std::vector<float> levels(sum.size());
    for (size_t b = 0; b < sum.size(); ++b) {
        levels[b] = sum[b] / divisor;
        if (levels[b] < threshold)
            levels[b] = 0;
    }
    const std::vector<GraphPointData>& switches = eq.points();
    for (size_t k = switches.size(); k-- > 0;) {
        if (switches[k].value != 0 && k < levels.size())
            levels.erase(levels.begin() + std::ptrdiff_t(k));
    }
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (levels.empty()) {
        out.setFromDouble(0);
        return;
    }
    if (mesh) {
        displaceAlongNormals(*mesh, levels, factor, offset);
        return;
    }
    double value = 0;
    if (useIndex && manager._getContext(context::contextId<context::Index>(), 0)) {
        const auto index = uint64_t(int64_t(manager.contextValue<context::Index>(0)));
        value = levels[size_t(index % levels.size())];
    } else {
        for (const float level : levels)
            value += level;
        value /= double(levels.size());
    }
    out.setFromDouble(value * factor + offset);
}

void soundBehaviour::computeMaxDb(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const auto file = pulled<AssetId>(manager, ids().file);
    orrery::AudioSource* audio = orrery::audioAssetFor(file);
    if (!audio || !audio->isValid())
        return;
    std::shared_ptr<void>& slot = manager.persistentData->sharedData;
    if (!slot)
        slot = std::make_shared<DBData>();
    DBData& cache = *std::static_pointer_cast<DBData>(slot);
    const int bandsWanted = bandCount(manager);
    if (cache.assetNode == file.node && cache.assetKey == file.item &&
        cache.fileSize == audio->getFileSize() && cache.bands == bandsWanted) {
        out.setFromDouble(cache.maximum);
        return;
    }
    const double fps = pulled<double>(manager, ids().fps);
    if (!(fps > 0))
        return;
    const int size = audio->getFileSize();
    const double rate = audio->getFileRate();
    // The frames of the file, spread over the windows one evaluation may read when there are more.
    const double frames = std::ceil(size / rate * fps);
    const int64_t read = windows.clamp(frames < 9e18 ? int64_t(frames) : INT64_MAX, *this);
    const double step = read > 0 ? std::max(frames / double(read), 1.0) : 1.0;
    double loudest = 0;
    float peak = 0;
    for (double h = 0;; h += step) {
        const int p = sampleFrame(h, fps, rate);
        if (p >= size || p < 0)
            break;
        const std::vector<float> levels = windowLevels(*audio, bandsWanted, p, peak);
        if (levels.empty())
            continue;
        double mean = 0;
        for (const float level : levels)
            mean += level;
        mean /= double(levels.size());
        if (mean > loudest)
            loudest = mean;
    }
    cache = {file.node, file.item, size, loudest, bandsWanted};
    out.setFromDouble(loudest);
}

void soundBehaviour::computeLength(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    orrery::AudioSource* audio = orrery::audioAssetFor(pulled<AssetId>(manager, ids().file));
    if (!audio || !audio->isValid())
        return;
    const double fps = pulled<double>(manager, ids().fps);
    const double rate = audio->getFileRate();
    if (rate == 0)
        return;
    out.setFromDouble(audio->getFileSize() / rate * fps);
}
