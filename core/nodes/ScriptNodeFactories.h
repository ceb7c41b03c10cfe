#pragma once

#include <memory>

class NodeBase;

namespace orrery {

// The scripted node classes live with the script engine, above the node classes; the binding table
// reaches them through these factories, which the script engine implements.
std::unique_ptr<NodeBase> makeJSMathNode();
std::unique_ptr<NodeBase> makeJavaScriptNode();
std::unique_ptr<NodeBase> makeJavaScriptShape();
std::unique_ptr<NodeBase> makeJavaScriptDeformer();
std::unique_ptr<NodeBase> makeJavaScriptParticleModifier();

} // namespace orrery
