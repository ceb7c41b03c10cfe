#include "tests/skcompat/raster/CoverageGrid.h"

#include "src/raster/CoverageRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::CoverageGrid;

// What one pixel of a row receives: coverage written by whole-row strips and coverage added up from
// strips a fraction of a row tall.
struct Contribution {
    bool written;
    uint8_t alpha;
};

// Sums near empty or full snap to it; written coverage never does, even where the row also holds sums;
// a pixel with both takes the sum as a second layer over what was written.
TEST(CoverageRow, SumsSnapAndLayOverWrittenCoverage) {
    const struct {
        const char* name;
        bool snapSums;
        std::vector<Contribution> pixel;
        std::vector<Contribution> neighbour;
        uint8_t expected;
    } cases[] = {
        {"written near full", true, {{true, 251}}, {{false, 64}}, 251},
        {"written near empty", true, {{true, 5}}, {{false, 64}}, 5},
        {"sum near full", true, {{false, 200}, {false, 51}}, {}, 255},
        {"sum near empty", true, {{false, 3}, {false, 4}}, {}, 0},
        {"sum pinned at full", true, {{false, 200}, {false, 100}}, {}, 255},
        {"sum over written", true, {{true, 128}, {false, 128}}, {}, 192},
        {"written over sum", true, {{false, 64}, {true, 64}}, {}, 112},
        {"full sum over written", true, {{true, 100}, {false, 250}}, {}, 255},
        {"mask sums unsnapped", false, {{false, 200}, {false, 51}}, {}, 251},
        {"mask adds written to sums", false, {{false, 64}, {true, 64}}, {}, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageGrid grid(8, 4);
        skc::CoverageRow row;
        row.begin(grid, 0, 8, c.snapSums);
        row.setRow(2);
        const auto give = [&row](int x, const Contribution& part) {
            if (part.written) {
                row.set(x, part.alpha);
            } else {
                row.add(x, part.alpha);
            }
        };
        for (const Contribution& part : c.pixel) {
            give(3, part);
        }
        for (const Contribution& part : c.neighbour) {
            give(5, part);
        }
        row.finish();
        EXPECT_EQ(+grid.at(3, 2), +c.expected);
    }
}

} // namespace
