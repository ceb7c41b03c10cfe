#include "core/scene/caches/SolverCaches.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/KilnSolverData.h"
#include "core/scene/caches/CacheFile.h"
#include "core/scene/caches/KilnCache_generated.h"
#include "core/scene/caches/Value2Cache_generated.h"
#include "core/scene/caches/ValueCache_generated.h"
#include "core/values/Num.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace orrery {
namespace {

bool writeBuffer(const flatbuffers::FlatBufferBuilder& builder, const std::string& path) {
    if (writeCacheFile(path, builder.GetBufferPointer(), builder.GetSize()))
        return true;
    spdlog::error("Failed to write cache file to: {}", path);
    return false;
}

size_t frameCount(const CompNode* comp) {
    const int64_t count =
        static_cast<int64_t>(comp->getPlaybackEndFrame()) - comp->getPlaybackStartFrame() + 1;
    return count > 0 ? static_cast<size_t>(count) : 0;
}

// The node's "out" pulled at every frame; a frame that yields nothing repeats the one before.
template <typename Value> std::optional<std::vector<Value>> pullEveryFrame(CompNode* comp, NodeBase* node) {
    Attribute* out = node->getActiveAttribute("out");
    if (!out)
        return std::nullopt;
    std::vector<Value> values;
    values.reserve(frameCount(comp));
    Value value{};
    forEachPlaybackFrame(comp, [&](int) {
        InputManager manager(out, nullptr, false);
        manager.pull(out, value);
        values.push_back(value);
        return true;
    });
    return values;
}

} // namespace

bool cacheKilnDynamics(CompNode* comp, NodeBase* node, const std::string& path) {
    flatbuffers::FlatBufferBuilder builder(1024);
    std::vector<flatbuffers::Offset<cache::KilnCacheFrame>> frames;
    frames.reserve(frameCount(comp));
    forEachPlaybackFrame(comp, [&](int) {
        static const SolverWriteData nothing;
        const auto* data = node->getAttr("data").as_ptr<KilnSolverData>();
        const SolverWriteData& written = data ? data->writeData : nothing;
        const auto bodyIds = builder.CreateVector(written.indices);
        const auto angles = builder.CreateVector(written.rotations);
        std::vector<cache::CacheVec2d> points;
        points.reserve(written.positions.size());
        for (const num2<double>& position : written.positions)
            points.emplace_back(position.x, position.y);
        const auto positions = builder.CreateVectorOfStructs(points);
        const auto inactive = builder.CreateVector(written.killIndices);
        frames.push_back(cache::CreateKilnCacheFrame(builder, positions, angles, bodyIds, inactive));
        return true;
    });
    builder.Finish(cache::CreateKilnCacheFile(builder, builder.CreateVector(frames)));
    return writeBuffer(builder, path);
}

bool cacheValue(CompNode* comp, NodeBase* node, const std::string& path) {
    const std::optional<std::vector<double>> values = pullEveryFrame<double>(comp, node);
    if (!values)
        return false;
    flatbuffers::FlatBufferBuilder builder(1024);
    builder.Finish(cache::CreateValueCacheFile(builder, builder.CreateVector(*values)));
    return writeBuffer(builder, path);
}

bool cacheValue2(CompNode* comp, NodeBase* node, const std::string& path) {
    const std::optional<std::vector<num2<double>>> values = pullEveryFrame<num2<double>>(comp, node);
    if (!values)
        return false;
    std::vector<cache::CacheVec2d> points;
    points.reserve(values->size());
    for (const num2<double>& value : *values)
        points.emplace_back(value.x, value.y);
    flatbuffers::FlatBufferBuilder builder(1024);
    builder.Finish(cache::CreateValue2CacheFile(builder, builder.CreateVectorOfStructs(points)));
    return writeBuffer(builder, path);
}

} // namespace orrery
