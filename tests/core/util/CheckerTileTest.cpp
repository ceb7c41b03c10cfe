#include "core/util/CheckerTile.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tile as rows of 'W' and 'B', read from the top.
std::string pixelsOf(const sk_sp<SkImage>& image) {
    SkBitmap bitmap;
    bitmap.allocN32Pixels(image->width(), image->height());
    EXPECT_TRUE(image->readPixels(bitmap.pixmap(), 0, 0));
    std::string rows;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x)
            rows += bitmap.getColor(x, y) == SK_ColorWHITE   ? 'W'
                    : bitmap.getColor(x, y) == SK_ColorBLACK ? 'B'
                                                             : '?';
        rows += '/';
    }
    return rows;
}

TEST(CheckerTile, CellsAndShifts) {
    const struct {
        num2<int> cell;
        num2<int> offset;
        std::string rows;
    } cases[] = {
        {{1, 1}, {0, 0}, "WB/BW/"},
        {{2, 1}, {2, 0}, "BBWW/WWBB/"},
        {{2, 1}, {-1, 0}, "WBBW/BWWB/"},
        {{1, 2}, {0, 6}, "BW/BW/WB/WB/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const sk_sp<SkImage> tile = orrery::makeBlackWhiteTileImage(c.cell, c.offset);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->width(), 2 * c.cell.x);
        EXPECT_EQ(pixelsOf(tile), c.rows);
    }
}

} // namespace
