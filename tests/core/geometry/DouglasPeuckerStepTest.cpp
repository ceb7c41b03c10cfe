#include "core/geometry/DouglasPeuckerStep.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <vector>

namespace {

struct Kept {
    std::vector<num2<double>> points;
    std::vector<uint64_t> indices;
};

Kept step(const std::vector<num2<double>>& points, double limit) {
    Kept kept;
    orrery::douglasPeuckerStep(points, 0, points.size() - 1, limit, kept.points, kept.indices);
    return kept;
}

TEST(DouglasPeuckerStep, KeepsPointsStrictlyBeyondTheLimitInIndexOrder) {
    const struct {
        const char* name;
        std::vector<num2<double>> points;
        double limit;
        std::vector<uint64_t> kept;
    } cases[] = {
        {"exactly at the limit", {{0, 0}, {1, 1}, {2, 0}}, 1, {}},
        {"just beyond", {{0, 0}, {1, 1.001}, {2, 0}}, 1, {1}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, {}},
        // Both ends at one point: distances are to that point.
        {"closed", {{0, 0}, {3, 0}, {0, 2}, {0, 0}}, 1, {1, 2}},
        // Two points equally far: the lower index is kept, the other is judged again against
        // the chord of the rest, where it is near enough to go.
        {"equal distances", {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}, 3, {1}},
        {"adjacent ends", {{0, 0}, {5, 5}}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Kept kept = step(c.points, c.limit);
        EXPECT_EQ(kept.indices, c.kept);
        ASSERT_EQ(kept.points.size(), kept.indices.size());
        for (size_t i = 0; i < kept.indices.size(); ++i) {
            EXPECT_EQ(kept.points[i], c.points[kept.indices[i]]);
        }
    }
    EXPECT_DOUBLE_EQ(orrery::segmentDistanceSquared({1, 1}, {0, 0}, {0, 0}), 2);
    EXPECT_DOUBLE_EQ(orrery::segmentDistanceSquared({3, 1}, {0, 0}, {2, 0}), 2);
    EXPECT_DOUBLE_EQ(orrery::segmentDistanceSquared({-1, 1}, {0, 0}, {2, 0}), 2);
    EXPECT_DOUBLE_EQ(orrery::segmentDistanceSquared({1, 1}, {0, 0}, {2, 0}), 1);
}

// A zig-zag whose farthest point is always next to an end nests the step as deep as the points
// are many; on a small stack that only works when the work does not live on the call stack.
TEST(DouglasPeuckerStep, ALongZigZagKeepsEveryCornerOnASmallStack) {
    std::vector<num2<double>> points;
    const size_t count = 5000;
    for (size_t i = 0; i < count; ++i) {
        points.push_back({static_cast<double>(i), (i % 2 ? 1.0 : -1.0) * static_cast<double>(i)});
    }
    Kept kept;
    struct Job {
        const std::vector<num2<double>>* points;
        Kept* kept;
    } job{&points, &kept};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* data) -> void* {
                      auto* work = static_cast<Job*>(data);
                      *work->kept = step(*work->points, 0.25);
                      return nullptr;
                  },
                  &job),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(kept.indices.size(), count - 2);
    for (size_t i = 0; i < kept.indices.size(); ++i) {
        ASSERT_EQ(kept.indices[i], i + 1);
    }
}

} // namespace
