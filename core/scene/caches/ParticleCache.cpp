#include "core/scene/caches/ParticleCache.h"

#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "core/scene/caches/CacheFile.h"
#include "core/scene/caches/ParticleCache_generated.h"
#include "core/util/AtomicWrite.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orrery {
namespace {

const std::string kExtension = ".cpcache";

size_t digitCount(int64_t number) {
    return std::to_string(number < 0 ? -number : number).size();
}

flatbuffers::Offset<cache::ParticleCacheFile> buildFrame(flatbuffers::FlatBufferBuilder& builder,
                                                         const ParticleCacheFrame& frame) {
    std::vector<flatbuffers::Offset<cache::CachedParticle>> particles;
    particles.reserve(frame.particles.size());
    for (const CachedParticle& particle : frame.particles) {
        const cache::CacheVec2f position(static_cast<float>(particle.position.x),
                                         static_cast<float>(particle.position.y));
        const cache::CacheVec2f scale(static_cast<float>(particle.scale.x),
                                      static_cast<float>(particle.scale.y));
        const uint32_t argb = particle.color;
        const cache::CacheColor color(static_cast<float>((argb >> 16) & 0xff),
                                      static_cast<float>((argb >> 8) & 0xff), static_cast<float>(argb & 0xff),
                                      static_cast<float>(argb >> 24));
        particles.push_back(cache::CreateCachedParticle(
            builder, &position, particle.alive, particle.lifespan, particle.life, particle.outside, &scale,
            particle.radius, particle.rotation, &color, particle.imageSource, particle.imageIndex));
    }
    const auto particleVector = builder.CreateVector(particles);
    std::vector<cache::CacheIntPair> pairs;
    pairs.reserve(frame.ids.size());
    for (const num2<int>& pair : frame.ids)
        pairs.emplace_back(pair.x, pair.y);
    const auto pairVector = builder.CreateVectorOfStructs(pairs);
    const auto cached = cache::CreateParticleCacheFrame(builder, particleVector, pairVector, frame.liveCount);
    return cache::CreateParticleCacheFile(builder, cached);
}

// The file name of one frame: base, the frame number padded to width digits, ".cpcache".
std::string particleCacheFileName(const std::string& base, int frame, size_t width) {
    const int64_t number = frame;
    const std::string digits = std::to_string(number < 0 ? -number : number);
    const std::string padding(width > digits.size() ? width - digits.size() : 0, '0');
    return base + (number < 0 ? "-" : "") + padding + digits + kExtension;
}

} // namespace

bool createParticlesCachePath(NodeBase* node, std::string& path, std::string& folder) {
    const std::string id = node->getId();
    const size_t hash = id.find('#');
    const size_t slash = path.rfind('/');
    if (hash == std::string::npos || slash == std::string::npos) {
        spdlog::error("Cannot make a particle cache path from node '{}' and path '{}'.", id, path);
        return false;
    }
    folder = path.substr(0, slash) + "/Particles" + id.substr(hash) + " Caches";
    path = folder + path.substr(slash);
    return true;
}

bool cacheParticles(CompNode* comp, NodeBase* node, std::string& path, const std::string& folder) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        spdlog::error("Failed to write cache file to: {}", path);
        return false;
    }
    std::string base = path.substr(slash + 1);
    base = base.substr(0, base.find(kExtension));
    const size_t width = digitCount(static_cast<int64_t>(comp->getPlaybackEndFrame()) + 1);

    node->setAttr("isCaching", Var(true));
    std::string failed;
    const bool written = writeDirectoryAtomically(folder, [&](const std::string& staging) {
        return forEachPlaybackFrame(comp, [&](int frame) {
            const auto* shape = node->getAttr("out").as_ptr<ParticleShapeData>();
            flatbuffers::FlatBufferBuilder builder(1024);
            builder.Finish(buildFrame(builder, shape ? shape->cacheFrame : ParticleCacheFrame()));
            const std::string name = particleCacheFileName(base, frame, width);
            if (writeCacheFile(staging + "/" + name, builder.GetBufferPointer(), builder.GetSize()))
                return true;
            failed = folder + "/" + name;
            return false;
        });
    });
    node->setAttr("isCaching", Var(false));
    if (!written) {
        spdlog::error("Failed to write cache file to: {}", failed.empty() ? folder : failed);
        return false;
    }
    path = folder + "/" + base + std::string(width, '0') + kExtension;
    return true;
}

} // namespace orrery
