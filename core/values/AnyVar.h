#pragma once

// The value of attributes that accept any value type; it carries nothing
// itself.
struct AnyVar {
    bool operator==(const AnyVar&) const = default;
};
