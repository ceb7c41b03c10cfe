#include "tests/core/values/handlers/JsonFixture.h"
#include "core/values/handlers/DynamicsHandlers.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using nlohmann::json;
using orrery::SolverWriteData;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

void expectPositions(const SolverWriteData& data, const std::vector<num2<double>>& expected) {
    ASSERT_EQ(data.positions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.positions[i].x, expected[i].x);
        EXPECT_EQ(data.positions[i].y, expected[i].y);
    }
}

TEST(SolverDataEncoding, ARecordReadsAndWritesItsFile) {
    const json document = valueFixture("solver/record.json");
    const SolverWriteData data = readInto<SolverWriteData>(document);
    EXPECT_EQ(data.indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.killIndices, (std::vector<int>{1}));
    EXPECT_EQ(data.rotations, (std::vector<double>{0.0, 1.5, -3.0}));
    expectPositions(data, {{10.0, -5.5}, {0.25, 0.0}});
    EXPECT_EQ(written(Var{data}), document.dump());

    const json empty = valueFixture("solver/default.json");
    EXPECT_EQ(written(Var{SolverWriteData{}}), empty.dump());
    const SolverWriteData none = readInto<SolverWriteData>(empty);
    EXPECT_TRUE(none.indices.empty() && none.positions.empty() && none.rotations.empty() &&
                none.killIndices.empty());
}

// Lists may be single values or objects; the number lists skip what is not a number, and every position
// item gives a position.
TEST(SolverDataEncoding, LooseListsReadItemByItem) {
    const SolverWriteData data = readInto<SolverWriteData>(valueFixture("solver/loose.json"));
    EXPECT_EQ(data.indices, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.killIndices, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.rotations, (std::vector<double>{0.5}));
    expectPositions(data, {{1, 0}, {2, 3}, {0, 0}});
}

TEST(SolverDataEncoding, ReadingAppendsToTheRecord) {
    const json document = valueFixture("solver/record.json");
    const SolverWriteData twice = readInto(document, readInto<SolverWriteData>(document));
    EXPECT_EQ(twice.indices, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(twice.killIndices, (std::vector<int>{1, 1}));
    EXPECT_EQ(twice.rotations.size(), 6u);
    EXPECT_EQ(twice.positions.size(), 4u);

    SolverWriteData start;
    start.indices = {7};
    for (const json& ignored : {json(), json::parse("[1,2]"), json("indices"), json(4)}) {
        SCOPED_TRACE(ignored.dump());
        EXPECT_EQ(readInto(ignored, start).indices, (std::vector<int>{7}));
    }
    EXPECT_EQ(readInto(json::parse(R"({"indices":null,"rotations":[1]})"), start).indices,
              (std::vector<int>{7}));
}

TEST(SolverDataEncoding, IndexesKeepTheirLow32Bits) {
    const SolverWriteData data =
        readInto<SolverWriteData>(json::parse(R"({"indices":[4294967297, -1, -2.9, 1e12]})"));
    EXPECT_EQ(data.indices, (std::vector<int>{1, -1, -2, INT_MIN}));
}

} // namespace
