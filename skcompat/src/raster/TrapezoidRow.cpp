#include "src/raster/TrapezoidRow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace skc {

namespace {

// Alpha of a one-row trapezoid with parallel sides l1 and l2 (pixel widths in 16.16).
uint8_t trapezoidToAlpha(Fixed l1, Fixed l2) {
    return static_cast<uint8_t>(((l1 + l2) / 2) >> 8);
}

// Alpha of the right triangle with legs a and a * b, from 5-bit fractions as skia approximates it.
uint8_t triangleToAlpha(Fixed a, Fixed b) {
    const int64_t area = int64_t(a >> 11) * (a >> 11) * (b >> 11);
    return static_cast<uint8_t>((area >> 8) & 0xFF);
}

// Where two lines crossing within the strip meet, coarsely: the middle of the overlap of their spans.
Fixed approximateIntersection(Fixed l1, Fixed r1, Fixed l2, Fixed r2) {
    if (l1 > r1) {
        std::swap(l1, r1);
    }
    if (l2 > r2) {
        std::swap(l2, r2);
    }
    return (std::max(l1, l2) + std::min(r1, r2)) / 2;
}

// The part of each pixel from the left one (its left side at 0) that lies right of a line running
// from l at the strip's top to r at its bottom (0 <= l < 1, l <= r): the region a right edge leaves
// uncovered.
void alphaAboveLine(uint8_t* alphas, Fixed l, Fixed r, Fixed dY, uint8_t fullAlpha) {
    const int R = fixedCeilToInt(r);
    if (R == 0) {
        return;
    }
    if (R == 1) {
        alphas[0] = partialAlpha(static_cast<uint8_t>(((R << 17) - l - r) >> 9), fullAlpha);
        return;
    }
    const Fixed first = kFixed1 - l;
    const Fixed last = r - ((R - 1) << 16);
    const Fixed firstHeight = fixedMul(first, dY);
    alphas[0] = static_cast<uint8_t>(fixedMul(first, firstHeight) >> 9);
    Fixed alpha16 = firstHeight + (dY >> 1);
    for (int i = 1; i < R - 1; ++i) {
        alphas[i] = static_cast<uint8_t>(alpha16 >> 8);
        alpha16 += dY;
    }
    alphas[R - 1] = static_cast<uint8_t>(fullAlpha - triangleToAlpha(last, dY));
}

// As alphaAboveLine, for the region left of the line: what a left edge leaves uncovered.
void alphaBelowLine(uint8_t* alphas, Fixed l, Fixed r, Fixed dY, uint8_t fullAlpha) {
    const int R = fixedCeilToInt(r);
    if (R == 0) {
        return;
    }
    if (R == 1) {
        alphas[0] = partialAlpha(trapezoidToAlpha(l, r), fullAlpha);
        return;
    }
    const Fixed first = kFixed1 - l;
    const Fixed last = r - ((R - 1) << 16);
    const Fixed lastHeight = fixedMul(last, dY);
    alphas[R - 1] = static_cast<uint8_t>(fixedMul(last, lastHeight) >> 9);
    Fixed alpha16 = lastHeight + (dY >> 1);
    for (int i = R - 2; i > 0; --i) {
        alphas[i] = static_cast<uint8_t>(alpha16 >> 8);
        alpha16 += dY;
    }
    alphas[0] = static_cast<uint8_t>(fullAlpha - triangleToAlpha(first, dY));
}

void singleAlpha(CoverageRow& row, int x, uint8_t alpha, uint8_t fullAlpha, bool direct) {
    if (direct) {
        row.set(x, alpha);
    } else {
        row.add(x, partialAlpha(alpha, fullAlpha));
    }
}

void twoAlphas(CoverageRow& row, int x, uint8_t a1, uint8_t a2, bool direct) {
    if (direct) {
        row.set(x, a1);
        row.set(x + 1, a2);
    } else {
        row.add(x, a1);
        row.add(x + 1, a2);
    }
}

void fullAlphaRun(CoverageRow& row, int x, int width, uint8_t fullAlpha, bool direct) {
    if (fullAlpha == 255 && direct) {
        row.setFull(x, width);
    } else {
        row.add(x, width, fullAlpha);
    }
}

thread_local std::vector<uint8_t> tAlphas;
thread_local std::vector<uint8_t> tEdgeAlphas;

// The general case: both edges' pixel ranges may overlap; every pixel starts at fullAlpha and loses
// what each edge leaves uncovered.
void trapezoidRow(CoverageRow& row, Fixed ul, Fixed ur, Fixed ll, Fixed lr, Fixed lDY, Fixed rDY,
                  uint8_t fullAlpha, bool direct) {
    const int L = fixedFloorToInt(ul), R = fixedCeilToInt(lr);
    const int len = R - L;
    if (len == 1) {
        singleAlpha(row, L, trapezoidToAlpha(ur - ul, lr - ll), fullAlpha, direct);
        return;
    }
    if (tAlphas.size() < static_cast<size_t>(len + 1)) {
        tAlphas.resize(static_cast<size_t>(len + 1));
        tEdgeAlphas.resize(static_cast<size_t>(len + 1));
    }
    uint8_t* alphas = tAlphas.data();
    uint8_t* edge = tEdgeAlphas.data();
    std::fill_n(alphas, len, fullAlpha);
    const auto subtract = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const size_t k = static_cast<size_t>(i - L);
            alphas[k] = alphas[k] > edge[k] ? static_cast<uint8_t>(alphas[k] - edge[k]) : 0;
        }
    };
    const int uL = fixedFloorToInt(ul), lL = fixedCeilToInt(ll);
    if (uL + 2 == lL) {
        const Fixed first = (uL << 16) + kFixed1 - ul;
        const Fixed second = ll - ul - first;
        const uint8_t a1 = static_cast<uint8_t>(fullAlpha - triangleToAlpha(first, lDY));
        const uint8_t a2 = triangleToAlpha(second, lDY);
        alphas[0] = alphas[0] > a1 ? static_cast<uint8_t>(alphas[0] - a1) : 0;
        alphas[1] = alphas[1] > a2 ? static_cast<uint8_t>(alphas[1] - a2) : 0;
    } else {
        alphaBelowLine(edge + (uL - L), ul - (uL << 16), ll - (uL << 16), lDY, fullAlpha);
        subtract(uL, lL);
    }
    const int uR = fixedFloorToInt(ur), lR = fixedCeilToInt(lr);
    if (uR + 2 == lR) {
        const Fixed first = (uR << 16) + kFixed1 - ur;
        const Fixed second = lr - ur - first;
        const uint8_t a1 = triangleToAlpha(first, rDY);
        const uint8_t a2 = static_cast<uint8_t>(fullAlpha - triangleToAlpha(second, rDY));
        alphas[len - 2] = alphas[len - 2] > a1 ? static_cast<uint8_t>(alphas[len - 2] - a1) : 0;
        alphas[len - 1] = alphas[len - 1] > a2 ? static_cast<uint8_t>(alphas[len - 1] - a2) : 0;
    } else {
        alphaAboveLine(edge + (uR - L), ur - (uR << 16), lr - (uR << 16), rDY, fullAlpha);
        subtract(uR, lR);
    }
    if (direct) {
        row.set(L, alphas, len);
    } else {
        row.add(L, alphas, len);
    }
}

} // namespace

void addTrapezoidRow(CoverageRow& row, Fixed ul, Fixed ur, Fixed ll, Fixed lr, Fixed lDY, Fixed rDY,
                     uint8_t fullAlpha, bool direct) {
    if (ul > ur) {
        return;
    }
    // The edges cross within the strip (only by rounding): meet them where they cross.
    if (ll > lr) {
        ll = lr = approximateIntersection(ul, ll, ur, lr);
    }
    if (ul == ur && ll == lr) {
        return;
    }
    // Only the lines matter for what each edge leaves out, not which end is the top.
    if (ul > ll) {
        std::swap(ul, ll);
    }
    if (ur > lr) {
        std::swap(ur, lr);
    }
    const Fixed joinLeft = fixedCeil(ll);
    const Fixed joinRite = fixedFloor(ur);
    if (joinLeft > joinRite) {
        trapezoidRow(row, ul, ur, ll, lr, lDY, rDY, fullAlpha, direct);
        return;
    }
    // A fully covered stretch [joinLeft, joinRite) between the two edges' pixels.
    if (ul < joinLeft) {
        const int len = fixedCeilToInt(joinLeft - ul);
        if (len == 1) {
            singleAlpha(row, ul >> 16, trapezoidToAlpha(joinLeft - ul, joinLeft - ll), fullAlpha, direct);
        } else if (len == 2) {
            const Fixed first = joinLeft - kFixed1 - ul;
            const Fixed second = ll - ul - first;
            twoAlphas(row, ul >> 16, triangleToAlpha(first, lDY),
                      static_cast<uint8_t>(fullAlpha - triangleToAlpha(second, lDY)), direct);
        } else {
            trapezoidRow(row, ul, joinLeft, ll, joinLeft, lDY, kFixedMax, fullAlpha, direct);
        }
    }
    if (joinLeft < joinRite) {
        fullAlphaRun(row, fixedFloorToInt(joinLeft), fixedFloorToInt(joinRite - joinLeft), fullAlpha, direct);
    }
    if (lr > joinRite) {
        const int len = fixedCeilToInt(lr - joinRite);
        if (len == 1) {
            singleAlpha(row, joinRite >> 16, trapezoidToAlpha(ur - joinRite, lr - joinRite), fullAlpha,
                        direct);
        } else if (len == 2) {
            const Fixed first = joinRite + kFixed1 - ur;
            const Fixed second = lr - ur - first;
            twoAlphas(row, joinRite >> 16, static_cast<uint8_t>(fullAlpha - triangleToAlpha(first, rDY)),
                      triangleToAlpha(second, rDY), direct);
        } else {
            trapezoidRow(row, joinRite, ur, joinRite, lr, kFixedMax, rDY, fullAlpha, direct);
        }
    }
}

} // namespace skc
