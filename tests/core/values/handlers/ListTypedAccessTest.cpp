#include "tests/support/LogCapture.h"
#include "core/values/handlers/ListHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ListTypedAccess = orrery::test::LogCaptureTest;

TEST_F(ListTypedAccess, AnRvalueListIsTakenOverAndAConstOneCopied) {
    std::vector<PolyMesh> meshes(3);
    const Var taken{std::move(meshes)};
    EXPECT_EQ(taken.as_ptr<std::vector<PolyMesh>>()->size(), 3u);
    EXPECT_TRUE(meshes.empty());

    const std::vector<PolyMesh> kept(3);
    const Var copied{std::move(kept)};
    EXPECT_EQ(copied.as_ptr<std::vector<PolyMesh>>()->size(), 3u);
    EXPECT_EQ(kept.size(), 3u);

    // A single editable path is copied even from an rvalue; a list of them is still taken over.
    std::vector<orrery::editable::EditablePath> paths(2);
    const Var pathList{std::move(paths)};
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ListTypedAccess, MovingTheHeldListIntoItselfChangesNothing) {
    Var list{std::vector<int>{1, 2, 3}};
    auto* held = list.as_ptr<std::vector<int>>();
    list.set_value(std::move(*held));
    EXPECT_EQ(*held, (std::vector<int>{1, 2, 3}));
    list.set_value(*held);
    EXPECT_EQ(*held, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ListTypedAccess, AMovedInListIsSeenThroughEverySharer) {
    Var list{std::vector<int>{1}};
    const Var sharer = list;
    std::vector<int> replacement{4, 5};
    list.set_value(std::move(replacement));
    EXPECT_EQ(sharer.as<std::vector<int>>(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(replacement.empty());
}

TEST_F(ListTypedAccess, AnotherKindIsRefusedAndKeepsTheArgument) {
    Var ints{std::vector<int>{1, 2}};
    EXPECT_TRUE(ints.as<std::vector<double>>().empty());
    EXPECT_TRUE(log.contains(spdlog::level::critical,
                             "Var error: Contains intVector, but std::vector<double, "
                             "std::allocator<double> > requested (as value)."));
    EXPECT_EQ(ints.as<std::vector<int>>(), (std::vector<int>{1, 2}));

    log.clear();
    std::vector<double> argument{0.5};
    ints.set_value(std::move(argument));
    EXPECT_EQ(argument.size(), 1u);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Var error: Contains intVector, but std::vector<double, "
                                                    "std::allocator<double> > requested (set value)."});

    log.clear();
    const Var single{3};
    EXPECT_TRUE(single.as<std::vector<int>>().empty());
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(ListTypedAccess, AListVarWithoutDataReadsEmptyAndRefusesPointers) {
    const Var none{static_cast<std::vector<NodeId>*>(nullptr)};
    EXPECT_TRUE(none.as<std::vector<NodeId>>().empty());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(none.as_ptr<std::vector<NodeId>>(), nullptr);
    EXPECT_EQ(none.as_shared<std::vector<NodeId>>(), nullptr);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Var error: Contains nodeIdVector, but std::vector<NodeId, std::allocator<NodeId> > "
                  "requested (as pointer).",
                  "Var error: Contains nodeIdVector, but std::vector<NodeId, std::allocator<NodeId> > "
                  "requested (as shared pointer).",
              }));
}

TEST_F(ListTypedAccess, AVarReferringToACallersListDoesNotShareIt) {
    std::vector<AssetId> assets(2);
    Var view(&assets);
    EXPECT_EQ(view.as_ptr<std::vector<AssetId>>(), &assets);
    EXPECT_EQ(view.as_shared<std::vector<AssetId>>(), nullptr);
    EXPECT_EQ(assets.size(), 2u);

    auto shared = std::make_shared<std::vector<AssetId>>(1);
    view.set_shared(shared);
    EXPECT_EQ(view.as_shared<std::vector<AssetId>>(), shared);
}

} // namespace
