#pragma once

#include "include/core/SkPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orrery::test {

// Paths as the skref tool describes them: "cmds" arrays ([[verb, ...points, weight], ...] with
// MOVE 0, LINE 1, QUAD 2, CONIC 3, CUBIC 4, CLOSE 5) and builder call lists
// ([[name, ...args], ...], see tools/skref/ops/path.js).

// Every float compared against the reference may differ by kPathTolerance plus
// kPathRelativeTolerance times its magnitude (the reference rounds some steps differently).
constexpr double kPathTolerance = 1e-4;
constexpr double kPathRelativeTolerance = 1e-5;

nlohmann::json pathToCmds(const SkPath& path);
const char* fillTypeName(SkPathFillType fillType);

// Replays the call list (or parses "svg", or replays "cmds") of desc on a new path, with "fill".
SkPath pathFromDesc(const nlohmann::json& desc);

// Compares verbs exactly and points, weights and the given rects within the tolerance.
::testing::AssertionResult cmdsNear(const nlohmann::json& actual, const nlohmann::json& expected);
::testing::AssertionResult rectNear(const SkRect& actual, const nlohmann::json& expected);
// SVG path text: the same commands, numbers within the tolerance.
::testing::AssertionResult svgNear(const std::string& actual, const std::string& expected);

} // namespace orrery::test
