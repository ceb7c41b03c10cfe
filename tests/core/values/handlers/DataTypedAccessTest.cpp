#include "tests/support/LogCapture.h"
#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/IdentifierHandlers.h"
#include "core/values/handlers/MeshHandlers.h"
#include "core/values/handlers/PathHandlers.h"
#include "core/values/handlers/StyleHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(DataTypedAccess, EditablePathsAreCopiedEvenFromAnRvalue) {
    orrery::editable::EditablePath path;
    path.setFillType(SkPathFillType::kEvenOdd);
    path.addContour(orrery::editable::Contour{});
    const Var held{std::move(path)};
    EXPECT_EQ(path.contourCount(), 1u);
    EXPECT_EQ(held.as_ptr<orrery::editable::EditablePath>()->contourCount(), 1u);
    EXPECT_EQ(held.as_ptr<orrery::editable::EditablePath>()->fillType(), SkPathFillType::kEvenOdd);

    Var target{orrery::editable::EditablePath{}};
    target.set_value(std::move(path));
    EXPECT_EQ(path.contourCount(), 1u);
    EXPECT_EQ(target.as_ptr<orrery::editable::EditablePath>()->contourCount(), 1u);

    PolyMesh mesh;
    mesh.submeshes.resize(2);
    const Var moved{std::move(mesh)};
    EXPECT_TRUE(mesh.submeshes.empty());
    const PolyMesh constant = []() {
        PolyMesh m;
        m.submeshes.resize(2);
        return m;
    }();
    const Var copied{std::move(constant)};
    EXPECT_EQ(constant.submeshes.size(), 2u);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(DataTypedAccess, AVarWithoutAMeshReadsTheDefaultAndRefusesPointers) {
    const Var none{static_cast<PolyMesh*>(nullptr)};
    EXPECT_TRUE(none.as<PolyMesh>().visible());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(none.as_ptr<PolyMesh>(), nullptr);
    EXPECT_EQ(none.as_shared<PolyMesh>(), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Var error: Contains polyMesh, but PolyMesh requested (as pointer).",
                               "Var error: Contains polyMesh, but PolyMesh requested (as shared pointer).",
                           }));
    log.clear();
    EXPECT_EQ(Var().as_ptr<PolyMesh>(), nullptr);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains invalid, but PolyMesh requested (as pointer)."});
}

TEST_F(DataTypedAccess, ARefusedSharedPointerIsReleased) {
    Var key{KeyData(true)};
    const uint32_t index = key.as_ptr<KeyData>()->uid;
    auto mesh = std::make_shared<PolyMesh>();
    const std::weak_ptr<PolyMesh> watch = mesh;
    key.set_shared(std::move(mesh));
    EXPECT_TRUE(watch.expired());
    key.set_value(PolyMesh{});
    EXPECT_EQ(key.as_ptr<KeyData>()->uid, index);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Var error: Contains keyData, but PolyMesh requested (set shared pointer).",
                               "Var error: Contains keyData, but PolyMesh requested (set value).",
                           }));
}

TEST_F(DataTypedAccess, EachRefusedKeyReadMakesANewKey) {
    const Var number{1};
    const KeyData first = number.as<KeyData>();
    const KeyData second = number.as<KeyData>();
    EXPECT_EQ(second.uid, first.uid + 1);
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST_F(DataTypedAccess, AnyValuesReadOnlyFromTheAnyKind) {
    (void)Var{AnyVar{}}.as<AnyVar>();
    EXPECT_TRUE(log.texts().empty());
    (void)Var{NodeId{}}.as<AnyVar>();
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains nodeId, but AnyVar requested (as value)."});
}

} // namespace
