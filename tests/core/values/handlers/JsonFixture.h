#pragma once

#include "tests/support/TestData.h"
#include "core/values/Var.h"
#include "core/values/VarHandler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace orrery::test {

// A hand-written value document under tests/data/values/.
inline nlohmann::json valueFixture(const std::string& relative) {
    std::ifstream in(dataPath("values/" + relative));
    EXPECT_TRUE(in.good()) << relative;
    return nlohmann::json::parse(in);
}

// The text form tells an integer from a floating-point number, which JSON equality does not.
inline std::string written(const Var& value) {
    return value.handler()->serialize(value).dump();
}

// Reads a document into the given start value, as a reader fills the value it is handed.
template <typename T> T readInto(const nlohmann::json& document, T start = T()) {
    Var view(&start);
    view.handler()->deserialize(document, view);
    return start;
}

} // namespace orrery::test
