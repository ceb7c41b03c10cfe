#pragma once

#include "core/nodes/ElementNode.h"

#include <v8-forward.h>
#include <v8-persistent-handle.h>

// "jsmath": a numeric JavaScript expression over the numbers of its list "array" (the globals "n0",
// "n1", ...), output as the number "out". Its context lives in the isolate that was current on the
// thread when the node was set up, one of the engine's.
class JSMathNode : public ElementNode {
public:
    ~JSMathNode() override;
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);

    v8::Isolate* isolate_ = nullptr;
    v8::Global<v8::Context> context_;
};
