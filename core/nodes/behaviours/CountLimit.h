#pragma once

#include <cstdint>

class NodeBase;

namespace orrery {

// An upper limit on a count that an attribute or a context sets (list entries, samples, bands, grid
// cells), so that a mistyped or driven value cannot ask for more memory or time than a scene can use.
// The first count over the limit is reported once for the node that owns the limit, as a warning naming
// what was limited.
class CountLimit {
public:
    CountLimit(const char* what, int64_t limit) : what_(what), limit_(limit) {}

    // The count, or the limit when the count is larger.
    int64_t clamp(int64_t count, const NodeBase& owner);
    int64_t limit() const { return limit_; }

private:
    const char* what_;
    int64_t limit_;
    bool warned_ = false;
};

} // namespace orrery
