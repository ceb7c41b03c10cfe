#pragma once

class NodeClassRegistry;

namespace orrery {

// Binds the type names of the behaviours, deformers, falloffs, noise generators, maths and materials
// to their classes.
void bindBehaviourNodeTypes(NodeClassRegistry& registry);

} // namespace orrery
