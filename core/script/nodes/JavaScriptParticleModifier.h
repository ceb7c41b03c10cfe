#pragma once

#include "core/nodes/ModifierHelper.h"
#include "core/script/JSNodeRuntime.h"

// "javaScriptModifier": a particle modifier whose behaviour is a script. The particles that its filter
// admits reach the script as the global array "particles" and whatever the script changes in them is
// written back into the pool. In the viewport it has empty bounds and is never hit.
class JavaScriptParticleModifier : public ModifierHelper {
public:
    void setup() override;
    void shutdown() override;
    bool requiresShutdown() override;
    bool hasOutline() const override;

private:
    void calcOut(Var& out, InputManager& manager);
    void calcPolyMesh(Var& out, InputManager& manager);

    orrery::JSNodeRuntime runtime_;
};
