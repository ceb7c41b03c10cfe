#pragma once

#include <cstdint>

// Whether an attribute of an alias node mirrors the origin's attribute (Inactive) or uses its own
// value (Active); AlwaysActive is fixed by the definition and cannot be switched.
enum class AttributeAliasState : std::int32_t {
    Inactive = 0,
    Active = 1,
    AlwaysActive = 2,
};
