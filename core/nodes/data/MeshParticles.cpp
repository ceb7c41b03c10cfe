#include "core/geometry/MeshParticles.h"

#include "core/nodes/data/ParticleShapeData.h"
#include "include/core/SkMatrix.h"

#include <algorithm>

namespace {

// Particles that the bounds count, at their positions in pixels.
template <typename Visit> void visitCountedParticles(const ParticleShapeData& data, Visit visit) {
    const double scale = data.pool.worldScale;
    for (const ParticleData& particle : data.pool.particles) {
        if (particle.alive && !particle.outsideBounds) {
            visit(particle, num2<double>{particle.position.x * scale, particle.position.y * scale});
        }
    }
}

double largestScale(double current, const ParticleData& particle) {
    return std::max({current, particle.scale.x, particle.scale.y});
}

void grow(orrery::Rect& r, double by) {
    r.position.x -= by;
    r.position.y -= by;
    r.size.x += 2.0 * by;
    r.size.y += 2.0 * by;
}

} // namespace

namespace orrery {

MeshParticles::MeshParticles() noexcept = default;

MeshParticles::MeshParticles(const MeshParticles& other)
    : m_data(other.m_data ? std::make_unique<ParticleShapeData>(*other.m_data) : nullptr) {}

MeshParticles::MeshParticles(MeshParticles&& other) noexcept = default;

MeshParticles& MeshParticles::operator=(const MeshParticles& other) {
    if (!other.m_data) {
        m_data.reset();
    } else if (m_data) {
        *m_data = *other.m_data;
    } else {
        m_data = std::make_unique<ParticleShapeData>(*other.m_data);
    }
    return *this;
}

MeshParticles& MeshParticles::operator=(MeshParticles&& other) noexcept = default;

MeshParticles::~MeshParticles() = default;

ParticleShapeData& MeshParticles::emplace() {
    m_data = std::make_unique<ParticleShapeData>();
    return *m_data;
}

void MeshParticles::reset() {
    m_data.reset();
}

void MeshParticles::mapLivingParticles(const SkMatrix& delta) {
    if (!m_data) {
        return;
    }
    const double scale = m_data->pool.worldScale;
    for (ParticleData& particle : m_data->pool.particles) {
        if (!particle.alive) {
            continue;
        }
        const SkPoint mapped = delta.mapXY(static_cast<SkScalar>(particle.position.x * scale),
                                           static_cast<SkScalar>(particle.position.y * scale));
        particle.position = num2<double>{mapped.fX / scale, mapped.fY / scale};
    }
}

Rect MeshParticles::tightBounds() const {
    if (!m_data) {
        return {};
    }
    Rect r;
    double a = 1.0;
    double b = 1.0;
    visitCountedParticles(*m_data, [&](const ParticleData& particle, const num2<double>& p) {
        r.expandToInclude(p);
        a = std::max(a, particle.sizeFactor);
        b = largestScale(b, particle);
    });
    grow(r, a * b);
    return r;
}

void MeshParticles::addFastBounds(Rect& acc) const {
    if (!m_data) {
        return;
    }
    double b = 1.0;
    visitCountedParticles(*m_data, [&](const ParticleData& particle, const num2<double>& p) {
        acc.expandToInclude(p);
        b = largestScale(b, particle);
    });
    grow(acc, m_data->particleRadius * b);
}

} // namespace orrery
