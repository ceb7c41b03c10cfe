#pragma once

#include <nlohmann/json.hpp>

namespace orrery::test {

// Runs a batch of queries through tools/skref (skia compiled to WebAssembly) and
// returns the results array, one entry per query. Batch queries: each call starts Node.
// Fails the calling test (and returns an empty array) when the reference cannot run.
nlohmann::json skref(const nlohmann::json& queries);

} // namespace orrery::test
