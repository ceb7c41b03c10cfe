#pragma once

#include "core/values/Var.h"

#include <v8-forward.h>

#include <optional>

namespace orrery {

// The completion value of an attribute expression as a Var (the rows are those of calculateExpression).
// Empty, with an error line, for results that claim a kind they are not: a "PointCloud" or "Point" that
// wraps no such record, a colour whose members are no numbers.
std::optional<Var> convertScriptResult(v8::Isolate* isolate, v8::Local<v8::Value> value);

} // namespace orrery
