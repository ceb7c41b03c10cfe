#pragma once

class InputManager;

namespace distributions {

// The index that a distribution pushes for each of its points while it pulls its inputs per point.
// With useIndex the distribution counts on from the copy it is evaluated for: point i gets
// i + I * max(1, C), where I and C are the Index and Count in force when its evaluation starts (0 and 1
// when there are none), so nested distributions give every point of every copy its own index.
class PointIndexing {
public:
    // Read before the distribution pushes its own Count.
    PointIndexing(const InputManager& manager, bool useIndex);

    int indexOf(int point) const { return offset_ + point; }

private:
    int offset_ = 0;
};

} // namespace distributions
