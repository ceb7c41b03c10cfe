#pragma once

// The type of the default Var: it carries nothing and only gives the empty value an identity.
struct VarInvalid {
    bool operator==(const VarInvalid&) const = default;
};
