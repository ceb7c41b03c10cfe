#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/script/JSNodeRuntime.h"

// "javaScriptDeformer": a deformer whose script changes the mesh being deformed in place, through the
// module "def" of its own runtime, over the children of its list "array".
class JavaScriptDeformer : public BehaviourNode {
public:
    void setup() override;
    void shutdown() override;
    bool requiresShutdown() override;

private:
    void calcOut(Var& out, InputManager& manager);

    orrery::JSNodeRuntime runtime_;
};
