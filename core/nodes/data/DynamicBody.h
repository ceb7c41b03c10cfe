#pragma once

#include <cstdint>

class b2Body;

namespace orrery {

// A reference to one body of the dynamics world.
struct DynamicBody {
    b2Body* body = nullptr;
    int64_t userData = 0;

    // The same body is the same value, whatever else is attached.
    bool operator==(const DynamicBody& other) const { return body == other.body; }
};

} // namespace orrery
