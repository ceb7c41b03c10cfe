#pragma once

#include "core/script/JSLayerContextData.h"

#include <v8-forward.h>
#include <v8-persistent-handle.h>

#include <string>
#include <vector>

class Attribute;
class InputManager;
struct ParticleEmitterData;
struct ParticlePoolData;

namespace orrery {

class JSCoreApi;

// The runners of particle scripts. The caller has entered the isolate, opened a handle scope and set
// the script's globals ("particles" and the emitter's inputs); a failed compile or run changes nothing.

// Runs a modifier script and writes the fields of the objects in the global array "particles" back into
// the pool entries that their "internalIndex" selects. A field of the wrong kind is logged and ends the
// write-back there.
void calculateParticleExpression(const std::string& script, const std::vector<Attribute*>& attributes,
                                 InputManager& manager, ParticlePoolData& pool, v8::Isolate* isolate,
                                 v8::Local<v8::Context> context, JSLayerContextData::Table& storedValues,
                                 JSCoreApi& module);

// Runs an emitter script and takes the particles to emit from the global array "particles" (position,
// speed and angle of each) and the global "lifespan".
void calculateParticleEmitterExpression(const std::string& script, const std::vector<Attribute*>& attributes,
                                        InputManager& manager, ParticleEmitterData& emitter,
                                        v8::Isolate* isolate, v8::Local<v8::Context> context,
                                        JSLayerContextData::Table& storedValues, JSCoreApi& module);

// Replaces the context by a fresh one without modules; the handle stays empty when none can be made.
void recreateContext(v8::Isolate* isolate, v8::Persistent<v8::Context>& context);

} // namespace orrery
