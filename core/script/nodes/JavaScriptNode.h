#pragma once

#include "core/nodes/ElementNode.h"
#include "core/script/JSNodeRuntime.h"

// "javaScript": a script over the children of its list "array" and the context object "ctx", whose
// completion value becomes "out" in the value type that "out" holds. The script runs in the node's own
// runtime, whose context keeps the script's globals between evaluations.
class JavaScriptNode : public ElementNode {
public:
    void setup() override;
    void shutdown() override;
    bool requiresShutdown() override;

private:
    void calcOut(Var& out, InputManager& manager);

    orrery::JSNodeRuntime runtime_;
};
