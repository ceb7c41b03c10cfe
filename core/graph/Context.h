#pragma once

#include "core/values/Num.h"

#include "include/core/SkMatrix.h"

#include <atomic>
#include <limits>
#include <utility>
#include <vector>

class InputManager;
class NodeBase;
class PolyMesh;

// Typed context values that node code pushes onto an evaluation's chain while it pulls its inputs, so that
// the nodes upstream can compute a different value per copy, position or time.
namespace context {

// One record on a chain: the record pushed before it and the id of its key.
struct Context {
    virtual ~Context() = default;
    Context* next = nullptr;
    int id = 0;
};

// The next value of the process-wide id counter; the first is 1.
int nextId();

// The id of key T, handed out on first request and fixed for the run (ids mean nothing between runs).
template <typename T> int contextId() {
    static const int id = nextId();
    return id;
}

template <typename T> struct ContextType : Context {
    ContextType() { id = contextId<T>(); }
};

// A key with one value field.
template <typename T, typename V> struct ValueContext : ContextType<T> {
    using Value = V;
    Value value{};
};

struct Index : ValueContext<Index, int> {};
struct Count : ValueContext<Count, int> {};
struct Sequence : ValueContext<Sequence, int> {};
struct ChildIndex : ValueContext<ChildIndex, int> {};
// Where position-dependent inputs of the node being evaluated are sampled.
struct Position : ValueContext<Position, num2<double>> {};
struct Falloffs : ValueContext<Falloffs, std::vector<double>> {};
struct Strength : ValueContext<Strength, double> {};
struct DeformerUseNormals : ValueContext<DeformerUseNormals, bool> {};
struct DeformerStrengthToZero : ValueContext<DeformerStrengthToZero, bool> {};
// The mesh whose points falloff nodes weigh, and the manager it was pushed on; neither is owned, both
// are valid while the pushing scope runs.
struct ShapeMeshOnManager {
    PolyMesh* mesh = nullptr;
    const InputManager* manager = nullptr;
};
struct ShapePolyMesh : ValueContext<ShapePolyMesh, ShapeMeshOnManager> {};
struct ShapePosition : ValueContext<ShapePosition, num2<double>> {};
// The product of the local transforms from below the node whose full shape is being gathered down to
// the node being evaluated: it maps the evaluated node's coordinates into the gathering node's.
struct ShapeTransform : ValueContext<ShapeTransform, SkMatrix> {};
struct FalloffPosition : ValueContext<FalloffPosition, num2<double>> {};
struct CompTimeOverride : ValueContext<CompTimeOverride, bool> {};
struct TimeOffset : ValueContext<TimeOffset, double> {};
struct TimeInOrigin : ValueContext<TimeInOrigin, double> {};
struct Length : ValueContext<Length, double> {};
struct Velocity : ValueContext<Velocity, num2<double>> {};
struct Reverse : ValueContext<Reverse, bool> {};
struct GradientMode : ValueContext<GradientMode, int> {};
struct Premultiply : ValueContext<Premultiply, bool> {};
// The time-remapping curve node and the composition it applies to.
struct TimeRemapNode : ValueContext<TimeRemapNode, std::pair<NodeBase*, NodeBase*>> {};
struct Skip3dChildren : ValueContext<Skip3dChildren, bool> {};
struct PositionVector : ValueContext<PositionVector, std::vector<num2<double>>> {};

// The space a layout offers a nested layout while it measures it. Unconstrained: the largest finite
// sizes and nothing else.
struct LayoutOffer {
    double width = std::numeric_limits<double>::max();
    double height = std::numeric_limits<double>::max();
    double minWidth = 0.0;
    double minHeight = 0.0;
    double spacing = 0.0;
    std::vector<int> columnWidths;
    // 0 from rows and grids, 1 from columns.
    int layoutType = 0;
};
struct SizeConstraints : ValueContext<SizeConstraints, LayoutOffer> {};

// Pushes a record of key K onto a manager's chain for the scope's lifetime; scopes nest strictly.
template <typename K> class Scope {
public:
    Scope(const InputManager& manager, typename K::Value value);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const InputManager& manager_;
    K record_;
};

} // namespace context
