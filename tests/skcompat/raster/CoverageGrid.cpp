#include "tests/skcompat/raster/CoverageGrid.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orrery::test {

CoverageGrid::CoverageGrid(int width, int height)
    : fWidth(width), fHeight(height), fCells(static_cast<size_t>(width * height), 0),
      fCalls(static_cast<size_t>(height), 0) {}

bool CoverageGrid::accept(int y, int x, int count) {
    if (count <= 0 || y < 0 || y >= fHeight || x < 0 || x + count > fWidth) {
        ADD_FAILURE() << "span outside the grid: y " << y << " x " << x << " count " << count;
        return false;
    }
    if (y < fLastY || (y == fLastY && x < fNextX)) {
        ADD_FAILURE() << "span out of order or overlapping: y " << y << " x " << x;
        return false;
    }
    fLastY = y;
    fNextX = x + count;
    ++fCalls[static_cast<size_t>(y)];
    return true;
}

void CoverageGrid::blitRun(int y, int x, int count, uint8_t coverage) {
    EXPECT_NE(coverage, 0) << "zero-coverage run at y " << y << " x " << x;
    if (this->accept(y, x, count)) {
        std::fill_n(fCells.begin() + y * fWidth + x, count, coverage);
        fLongestRun = std::max(fLongestRun, count);
    }
}

void CoverageGrid::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
    if (this->accept(y, x, count)) {
        std::copy_n(coverage, count, fCells.begin() + y * fWidth + x);
    }
}

int CoverageGrid::count(uint8_t c) const {
    return static_cast<int>(std::count(fCells.begin(), fCells.end(), c));
}

long long CoverageGrid::total() const {
    return std::accumulate(fCells.begin(), fCells.end(), 0LL);
}

} // namespace orrery::test
