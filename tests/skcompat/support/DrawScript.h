#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SkCanvas;

namespace orrery::test {

// Premultiplied RGBA 8888 pixels, rows packed.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    std::array<uint8_t, 4> at(int x, int y) const;
};

// One drawing compared with the reference: the "draw" query of tools/skref/ops/draw.js. Each
// channel may differ by tolerance; at most allowedOver pixels may differ by more. Where edgeTolerance
// is set, pixels on an edge of the reference (any that differs from a neighbour) may differ by up to
// it: our anti-aliasing reproduces skia's analytic approximations, so edges match within 2 like
// interiors; the few drawings whose curve edges still come out a little differently say so.
// The room anti-aliased edges need (see DrawCase).
constexpr int kAntiAliasedEdgeTolerance = 2;

struct DrawCase {
    std::string name;
    nlohmann::json query;
    int tolerance = 1;
    int allowedOver = 0;
    int edgeTolerance = 0;
};

// Replays drawing descriptions (the JSON that tools/skref/ops/draw.js takes) on SkCompat.
class DrawScript {
public:
    // Draws query's calls on a new raster surface and reads it back. A description the replayer
    // cannot read fails the calling test and answers an empty image.
    static RgbaImage draw(const nlohmann::json& query);

    // Replays a list of canvas calls (the "calls" of a drawing description) on any canvas. A call the
    // replayer cannot read fails the calling test.
    static void replay(SkCanvas* canvas, const nlohmann::json& calls);

    // The image in a reference answer ({"width", "height", "pixels": base64}).
    static RgbaImage fromReference(const nlohmann::json& answer);

    // Draws every case with SkCompat and with the reference (one skref batch) and expects each pair
    // to match. A mismatch writes both images as PAM files (ours, reference) into
    // <build>/draw-diffs/ and names them in the failure.
    static void expectMatchReference(const std::vector<DrawCase>& cases);

    // Compares ours with the reference within the case's bounds.
    static ::testing::AssertionResult matches(const RgbaImage& ours, const RgbaImage& reference,
                                              const DrawCase& drawCase);
};

} // namespace orrery::test
