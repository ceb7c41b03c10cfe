#pragma once

#include <v8-forward.h>

#include <functional>
#include <vector>

struct ParticleData;
struct ParticlePoolData;

namespace orrery {

// The particles that a modifier script sees, one plain object per pool entry that the filter lets
// through and that the pool's step has reached: "internalIndex", "uniqueId", "velocity" (base plus
// offset), "scale", "alive", "rotation", "age", "lifespan", "mass", "position" (in composition units),
// "strength" (the entry's falloff weight, by its rank among the entries let through, times the factor)
// and "color" (r, g, b, a). The numbers inside "velocity", "scale" and "position" carry single precision.
v8::Local<v8::Array> particleObjects(v8::Isolate* isolate, const ParticlePoolData& pool,
                                     const std::function<bool(const ParticleData&)>& skipped,
                                     const std::vector<double>& weights, double factor);

} // namespace orrery
