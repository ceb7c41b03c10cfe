#pragma once

class DependencyGraph;
class NodeBase;

namespace orrery {

// A node moved into another composition takes its time and its composition-bound inputs from the new
// composition, or loses them when it is in none.

// The node's time input ("inTime" for a composition, else "time"): connected from comp's "time", or,
// without comp, disconnected from its composition. A time input driven by anything but a composition
// (a time-offset node, say) is left as it is.
void rewireTimeToComposition(DependencyGraph& graph, NodeBase* node, NodeBase* comp);

// rewireTimeToComposition, then every attribute whose definition names a composition attribute and that
// is fed by a composition: fed from that attribute of comp instead, or disconnected without comp.
void rewireNodeToComposition(DependencyGraph& graph, NodeBase* node, NodeBase* comp);

} // namespace orrery
