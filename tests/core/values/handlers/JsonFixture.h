#pragma once

#include "core/values/Var.h"
#include "core/values/VarHandler.h"
#include "tests/support/TestData.h"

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

// The document a value's handler writes.
inline nlohmann::json serialized(const Var& value) {
    return value.handler()->serialize(value);
}

// The text form tells an integer from a floating-point number, which JSON equality does not.
inline std::string written(const Var& value) {
    return serialized(value).dump();
}

// Reads a document into target itself, as a reader fills the value it is handed.
template <typename T> void readInPlace(const nlohmann::json& document, T& target) {
    Var view(&target);
    view.handler()->deserialize(document, view);
}

// Reads a document into a copy of the given start value.
template <typename T> T readInto(const nlohmann::json& document, T start = T()) {
    readInPlace(document, start);
    return start;
}

// Runs a read that must fail with the JSON library's type error and returns its text.
template <typename T> std::string failedRead(const nlohmann::json& document, T& target) {
    try {
        readInPlace(document, target);
    } catch (const nlohmann::json::type_error& error) {
        return error.what();
    }
    return "no error";
}

} // namespace orrery::test
