#pragma once

#include "include/core/SkPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Conversions and comparisons shared by the geometry tests that ask skref for answers.
namespace orrery::test {

// The skref path encoding: {"cmds": [[verb, ...points/weight], ...], "fill": name}.
nlohmann::json describePath(const SkPath& path);
SkPath pathFromJson(const nlohmann::json& desc);

// Fraction of the points of an n by n grid over area where the two fills disagree.
double fillMismatch(const SkPath& a, const SkPath& b, const SkRect& area, int n = 160);

// Whether the path has quad, conic or cubic verbs.
bool hasCurves(const SkPath& path);

// Whether two paths have the same verbs and their points and weights agree within tolerance.
::testing::AssertionResult samePath(const SkPath& actual, const SkPath& expected, float tolerance);

} // namespace orrery::test
