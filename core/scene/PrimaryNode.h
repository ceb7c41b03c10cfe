#pragma once

class NodeBase;
class Scene;

namespace orrery {

// Whether the scene window and the selection treat the node as a node of its own: an element that is
// not a default node, not a hidden folder or directly inside one, and shown in the project window when
// it has that setting.
bool isPrimaryNode(Scene* scene, NodeBase* node);

} // namespace orrery
