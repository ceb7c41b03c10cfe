#include "support/LogCapture.h"
#include "values/handlers/MeshHandlers.h"
#include "values/handlers/StyleHandlers.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class DataTypedAccess : public orrery::test::LogCaptureTest {};

TEST_F(DataTypedAccess, MovingARecordWithAMeshIntoAVarTakesTheMeshsLists) {
    Var held{orrery::KilnSolverData{}};
    const Var sharer = held;
    orrery::KilnSolverData data;
    data.mesh.submeshes.resize(2);
    data.writeData.indices = {4, 5};
    held.set_value(std::move(data));
    EXPECT_EQ(sharer.as_ptr<orrery::KilnSolverData>()->mesh.submeshes.size(), 2u);
    EXPECT_EQ(sharer.as_ptr<orrery::KilnSolverData>()->writeData.indices.size(), 2u);
    EXPECT_TRUE(data.mesh.submeshes.empty());
    EXPECT_TRUE(data.writeData.indices.empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(DataTypedAccess, AVarMadeFromAPointerWritesIntoTheCallersObject) {
    PolyMesh mesh;
    Var view(&mesh);
    PolyMesh faded;
    faded.setOpacity(0.25);
    view.set_value(faded);
    EXPECT_EQ(mesh.opacity(), 0.25);
    EXPECT_EQ(view.as_shared<PolyMesh>(), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::critical,
                             "Var error: Contains polyMesh, but PolyMesh requested (as shared pointer)."));
}

TEST_F(DataTypedAccess, WritingAnotherTypeLeavesTheValueAndLogsOnce) {
    Var number{3};
    number.set_value(Stroke{});
    EXPECT_EQ(number.as<int>(), 3);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains int, but Stroke requested (set value)."});
}

} // namespace
