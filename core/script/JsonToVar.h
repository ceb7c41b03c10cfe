#pragma once

#include "core/values/Var.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

class Attribute;

namespace orrery {

// The JSON value as a value of the type that the attribute holds; empty when it does not fit. Reads of
// members that are not tested first (point and colour members, a "string" attribute's text) raise the
// JSON library's type error, which the caller must be ready for.
std::optional<Var> jsonToVar(Attribute* attribute, const nlohmann::json& json);

} // namespace orrery
