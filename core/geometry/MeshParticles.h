#pragma once

#include "core/geometry/Rect.h"

#include <memory>

class ParticleShapeData;
class SkMatrix;

namespace orrery {

// The particle system a mesh may carry, used like a std::optional<ParticleShapeData>. The particle
// model is built from geometry, so a mesh cannot hold it by value: it is kept behind a pointer and
// this class is implemented beside the model (core/nodes/data/MeshParticles.cpp).
class MeshParticles {
public:
    MeshParticles() noexcept;
    MeshParticles(const MeshParticles& other);
    MeshParticles(MeshParticles&& other) noexcept;
    MeshParticles& operator=(const MeshParticles& other);
    MeshParticles& operator=(MeshParticles&& other) noexcept;
    ~MeshParticles();

    // A default particle system in place of any held one.
    ParticleShapeData& emplace();
    void reset();

    explicit operator bool() const { return m_data != nullptr; }
    ParticleShapeData& operator*() const { return *m_data; }
    ParticleShapeData* operator->() const { return m_data.get(); }

    // Moves every living particle by delta, which maps pixels.
    void mapLivingParticles(const SkMatrix& delta);
    // Around the particles that count in bounds, each grown by its size and scale.
    Rect tightBounds() const;
    // Takes in the particles that count in bounds, then grows acc by the system's particle radius
    // at the largest particle scale.
    void addFastBounds(Rect& acc) const;

private:
    std::unique_ptr<ParticleShapeData> m_data;
};

} // namespace orrery
