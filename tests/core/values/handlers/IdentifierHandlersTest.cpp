#include "core/values/handlers/IdentifierHandlers.h"
#include "tests/core/values/handlers/JsonFixture.h"
#include "tests/support/LogCapture.h"
#include "core/values/handlers/ListHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orrery::test::readInto;
using orrery::test::valueFixture;
using orrery::test::written;

using IdentifierHandlers = orrery::test::LogCaptureTest;

// Stand-ins for scene nodes: only their addresses matter.
NodeBase* nodeAt(int& slot) {
    return reinterpret_cast<NodeBase*>(&slot);
}

TEST_F(IdentifierHandlers, ValuesAreWrittenAsNullAndNoDocumentChangesThem) {
    int a = 0;
    const NodeId node{nodeAt(a)};
    const AssetId asset{nodeAt(a), "clip.png"};
    EXPECT_EQ(written(Var{node}), "null");
    EXPECT_EQ(written(Var{asset}), "null");
    EXPECT_EQ(written(Var{AnyVar{}}), "null");
    for (const json& document :
         {json("text"), json(3), json::parse(R"({"node":1})"), json::parse("[1,2]"), json()}) {
        SCOPED_TRACE(document.dump());
        EXPECT_EQ(readInto(document, node).node, nodeAt(a));
        const AssetId read = readInto(document, asset);
        EXPECT_EQ(read.node, nodeAt(a));
        EXPECT_EQ(read.item, "clip.png");
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(IdentifierHandlers, EqualityFollowsEachKindsRule) {
    int a = 0;
    int b = 0;
    const struct {
        const char* name;
        Var left;
        Var right;
        bool equal;
    } cases[] = {
        {"node ids of different nodes", Var{NodeId{nodeAt(a)}}, Var{NodeId{nodeAt(b)}}, true},
        {"node id and an int", Var{NodeId{nodeAt(a)}}, Var{1}, false},
        {"assets with the same node and item", Var{AssetId{nodeAt(a), "x"}}, Var{AssetId{nodeAt(a), "x"}},
         true},
        {"assets with different items", Var{AssetId{nodeAt(a), "x"}}, Var{AssetId{nodeAt(a), "y"}}, false},
        {"assets of different nodes", Var{AssetId{nodeAt(a), "x"}}, Var{AssetId{nodeAt(b), "x"}}, false},
        {"default assets", Var{AssetId{}}, Var{AssetId{}}, true},
        {"any values", Var{AnyVar{}}, Var{AnyVar{}}, true},
        {"any value and a node id", Var{AnyVar{}}, Var{NodeId{}}, false},
        {"node id lists of one length", Var{std::vector<NodeId>{{nodeAt(a)}, {}}},
         Var{std::vector<NodeId>{{}, {nodeAt(b)}}}, true},
        {"any lists of lengths 4 and 4", Var{std::vector<AnyVar>(4)}, Var{std::vector<AnyVar>(4)}, true},
        {"any lists of lengths 4 and 5", Var{std::vector<AnyVar>(4)}, Var{std::vector<AnyVar>(5)}, false},
        {"asset lists with other items", Var{std::vector<AssetId>{{nodeAt(a), "x"}}},
         Var{std::vector<AssetId>{{nodeAt(a), "y"}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left.handler()->equals(c.left, c.right), c.equal);
        EXPECT_FALSE(c.left.handler()->lessThan(c.left, c.right));
        EXPECT_FALSE(c.left.handler()->lessThan(c.right, c.left));
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(IdentifierHandlers, ResetClearsAnAssetAndReleasesItsItem) {
    int a = 0;
    Var asset{AssetId{nodeAt(a), std::string(100, 'x')}};
    asset.handler()->reset(asset);
    const AssetId* reset = asset.as_ptr<AssetId>();
    EXPECT_EQ(reset->node, nullptr);
    EXPECT_TRUE(reset->item.empty());
    EXPECT_LT(reset->item.capacity(), 100u);
}

TEST_F(IdentifierHandlers, NothingConvertsToOrFromTheIdentifierKinds) {
    for (const VarHandler* handler :
         {handlerForType<NodeId>(), handlerForType<AssetId>(), handlerForType<AnyVar>(),
          handlerForType<std::vector<NodeId>>(), handlerForType<std::vector<AssetId>>(),
          handlerForType<std::vector<AnyVar>>()}) {
        SCOPED_TRACE(handler->typeName());
        EXPECT_FALSE(handler->canConvert(typeid(int)));
        EXPECT_FALSE(handler->canConvert(typeid(std::string)));
        EXPECT_FALSE(handler->canConvert(typeid(double)));
    }
    Var number{3};
    EXPECT_FALSE(Var{NodeId{}}.copy_into(number));
    EXPECT_EQ(number.as<int>(), 3);
}

// Lists of identifiers store only their length; the references they held are kept where the list keeps
// its positions.
TEST_F(IdentifierHandlers, ListsStoreTheirLength) {
    int a = 0;
    int b = 0;
    EXPECT_EQ(written(Var{std::vector<NodeId>(3)}), valueFixture("identifier/nodeIdVector.json").dump());
    EXPECT_EQ(written(Var{std::vector<AnyVar>(4)}), valueFixture("any/anyVector.json").dump());
    EXPECT_EQ(written(Var{std::vector<NodeId>{}}), "[]");

    const auto assets = readInto<std::vector<AssetId>>(valueFixture("identifier/assetIdVector.json"));
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[1].node, nullptr);
    EXPECT_TRUE(assets[1].item.empty());
    EXPECT_EQ(readInto<std::vector<AnyVar>>(valueFixture("any/anyVector.json")).size(), 4u);

    const std::vector<NodeId> three{{nodeAt(a)}, {nodeAt(b)}, {nodeAt(b)}};
    const auto one = readInto(json::parse(R"([{"ignored":true}])"), three);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].node, nodeAt(a));
    EXPECT_EQ(readInto(json::object(), three).size(), 3u);
}

TEST_F(IdentifierHandlers, ListChildrenMoveIdentifiersInAndOut) {
    int a = 0;
    Var list{std::vector<AssetId>(2)};
    Var child{AssetId{nodeAt(a), "item"}};
    list.handler()->childToParent(child, list, 1);
    EXPECT_EQ(list.as_ptr<std::vector<AssetId>>()->at(1).item, "item");

    Var out{AssetId{}};
    list.handler()->parentToChild(list, out, 1);
    EXPECT_EQ(out.as_ptr<AssetId>()->node, nodeAt(a));

    Var wrong{7};
    list.handler()->childToParent(wrong, list, 1);
    EXPECT_EQ(list.as_ptr<std::vector<AssetId>>()->at(1).node, nullptr);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Var error: Contains int, but AssetId requested (as value)."});
}

} // namespace
