#include "geometry/PolyMesh.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

PolyMesh meshWithLists() {
    PolyMesh mesh;
    mesh.fill = VectorFill{Color{0xff112233u}};
    mesh.filters.resize(2);
    mesh.submeshes.resize(3);
    PolyMesh matte;
    matte.submeshes.resize(1);
    mesh.setTrackMatte(matte);
    mesh.setOpacity(0.5);
    return mesh;
}

TEST(PolyMesh, MoveTakesTheListsAndLeavesTheSourceEmpty) {
    PolyMesh source = meshWithLists();
    PolyMesh target;
    target = std::move(source);
    EXPECT_EQ(target.filters.size(), 2u);
    EXPECT_EQ(target.submeshes.size(), 3u);
    EXPECT_TRUE(target.hasTrackMatte());
    EXPECT_EQ(target.opacity(), 0.5);
    ASSERT_TRUE(target.fill);
    EXPECT_EQ(target.fill->color, Color{0xff112233u});
    EXPECT_TRUE(source.filters.empty());
    EXPECT_TRUE(source.submeshes.empty());
    EXPECT_FALSE(source.hasTrackMatte());
}

TEST(PolyMesh, MoveIntoItselfKeepsTheLists) {
    PolyMesh mesh = meshWithLists();
    PolyMesh& alias = mesh;
    mesh = std::move(alias);
    EXPECT_EQ(mesh.filters.size(), 2u);
    EXPECT_EQ(mesh.submeshes.size(), 3u);
    EXPECT_TRUE(mesh.hasTrackMatte());
}

TEST(PolyMesh, CopiesAreIndependent) {
    PolyMesh source = meshWithLists();
    const PolyMesh copy = source;
    source.submeshes.clear();
    source.fill->color = Color{};
    EXPECT_EQ(copy.submeshes.size(), 3u);
    EXPECT_EQ(copy.fill->color, Color{0xff112233u});
}

} // namespace
