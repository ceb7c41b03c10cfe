#include "core/nodes/PrecompOverrides.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/text/FontData.h"
#include "core/text/RichText.h"
#include "core/values/AssetId.h"
#include "core/values/NodeId.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

// Reads the graph's blocked nodes, which only nodes may see.
class BlockedProbe : public NodeBase {
public:
    std::set<NodeBase*> blocked() const { return getBlockedComputationNodes(); }
};

// A host composition holding a reference to an origin; "testValues" nodes in the origin carry one
// attribute of every value type an override row can name.
class PrecompOverridesTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        defineTestType("testValues", "element",
                       {{"double", "double"},
                        {"double2", "double2"},
                        {"color", "color"},
                        {"string", "string"},
                        {"font", "font"},
                        {"richText", "richText"},
                        {"double3", "double3"},
                        {"int", "int"},
                        {"int2", "int2"},
                        {"bool", "bool"},
                        {"nodeId", "nodeId"},
                        {"double4", "double4"},
                        {"assetId", "assetId"},
                        {"int4", "int4"},
                        {"polyMesh", "polyMesh"}},
                       {}, {});
        defineTestType("testProbe", "element", {}, [] { return std::make_unique<BlockedProbe>(); }, {});
        probe = add<BlockedProbe>("testProbe");
        host = add<CompNode>("compNode");
        origin = add<CompNode>("compNode");
        reference = add<CompositionReference>("compositionReference", host);
        connect(origin, "id", reference, "composition");
    }

    // Exposes the attribute on the origin and gives the reference a row for it; returns the row's path.
    std::string expose(NodeBase* node, const std::string& attribute, CompositionReference* on = nullptr,
                       CompNode* shown = nullptr) {
        on = on ? on : reference;
        shown = shown ? shown : origin;
        const std::string element =
            "overrides." + std::to_string(shown->insertIndexForAttribute("overrides", -1));
        connect(node, attribute, shown, element);
        const std::string row = "overrides." + std::to_string(on->insertIndexForAttribute("overrides", -1));
        connect(shown, element, on, row + ".attribute");
        return row;
    }

    orrery::OverrideSet collect() {
        InputManager manager(reference->getIdAttribute(), nullptr, true);
        std::optional<orrery::OverrideSet> set =
            orrery::collectOverrides(reference->getActiveAttribute("overrides"), manager);
        EXPECT_TRUE(set.has_value());
        return set ? *set : orrery::OverrideSet();
    }

    BlockedProbe* probe = nullptr;
    CompNode* host = nullptr;
    CompNode* origin = nullptr;
    CompositionReference* reference = nullptr;
};

TEST_F(PrecompOverridesTest, EachTypeReadsItsSlotAndTakesEffectOnlyWhenItDiffers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    NodeBase* other = add("folder");
    struct Case {
        const char* name;
        const char* type;
        const char* slot;
        Var stored;
        Var value;
        bool differs;
    };
    const Case cases[] = {
        {"equal double", "double", "doubleValue", Var(5.0), Var(5.0), false},
        {"NaN double", "double", "doubleValue", Var(5.0), Var(nan), true},
        {"double2 within 0.001", "double2", "double2Value", Var(num2<double>{5, 1}),
         Var(num2<double>{5.0004, 1}), false},
        {"double2 beyond 0.001", "double2", "double2Value", Var(num2<double>{5, 1}),
         Var(num2<double>{5.002, 1}), true},
        {"double2 NaN", "double2", "double2Value", Var(num2<double>{5, 1}), Var(num2<double>{5, nan}), true},
        {"color", "color", "colorValue", Var(Color(0xff000000u)), Var(Color(0xff000001u)), true},
        {"equal string", "string", "stringValue", Var(std::string("a")), Var(std::string("a")), false},
        {"string", "string", "stringValue", Var(std::string("a")), Var(std::string("b")), true},
        {"font style", "font", "fontValue", Var(FontData("Lato", "Regular")), Var(FontData("Lato", "Bold")),
         true},
        {"equal font", "font", "fontValue", Var(FontData("Lato", "Bold")), Var(FontData("Lato", "Bold")),
         false},
        {"rich text", "richText", "richTextValue", Var(orrery::RichText("a")), Var(orrery::RichText("b")),
         true},
        {"double3 within 0.001", "double3", "double3Value", Var(num3<double>{1, 2, 3}),
         Var(num3<double>{1, 2, 3.0009}), false},
        {"int", "int", "intValue", Var(3), Var(4), true},
        {"equal int2", "int2", "int2Value", Var(num2<int>{1, 2}), Var(num2<int>{1, 2}), false},
        {"int2", "int2", "int2Value", Var(num2<int>{1, 2}), Var(num2<int>{1, 3}), true},
        {"bool", "bool", "boolValue", Var(false), Var(true), true},
        {"node ids never", "nodeId", "nodeIdValue", Var(NodeId{}), Var(NodeId{other}), false},
        {"double4", "double4", "double4Value", Var(num4<double>{1, 2, 3, 4}),
         Var(num4<double>{1, 2, 3, 4.002}), true},
        {"asset item", "assetId", "assetIdValue", Var(AssetId{nullptr, "a"}), Var(AssetId{nullptr, "b"}),
         true},
        {"int4", "int4", "int4Value", Var(num4<int>{1, 2, 3, 4}), Var(num4<int>{1, 2, 3, 5}), true},
    };
    std::vector<Attribute*> targets;
    for (const Case& c : cases) {
        NodeBase* values = add("testValues", origin);
        values->setAttr(c.type, c.stored);
        reference->setAttr(expose(values, c.type) + "." + c.slot, c.value);
        targets.push_back(values->getActiveAttribute(c.type));
    }
    const orrery::OverrideSet set = collect();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto found = set.find(targets[i]);
        ASSERT_EQ(found != set.end(), cases[i].differs);
        if (found == set.end())
            continue;
        EXPECT_EQ(found->second.first.type(), cases[i].stored.type()) << "read as the target's type";
        EXPECT_EQ(found->second.second.type(), cases[i].stored.type());
        if (std::string(cases[i].type) == "double" && std::isnan(cases[i].value.as<double>())) {
            EXPECT_TRUE(std::isnan(found->second.first.as<double>()));
        }
    }
}

TEST_F(PrecompOverridesTest, RowsThatCannotTakeEffectAreSkipped) {
    NodeBase* values = add("testValues", origin);
    values->setAttr("double", Var(1.0));
    const std::string off = expose(values, "double");
    reference->setAttr(off + ".doubleValue", Var(2.0));
    reference->setAttr(off + ".enabled", Var(false));

    // The exposing element of the origin has lost its input.
    const std::string element =
        "overrides." + std::to_string(origin->insertIndexForAttribute("overrides", -1));
    const std::string lost =
        "overrides." + std::to_string(reference->insertIndexForAttribute("overrides", -1));
    connect(origin, element, reference, lost + ".attribute");
    reference->setAttr(lost + ".doubleValue", Var(2.0));

    NodeBase* mesh = add("testValues", origin);
    expose(mesh, "polyMesh");

    // An unconnected row.
    reference->insertIndexForAttribute("overrides", -1);
    EXPECT_TRUE(collect().empty());
}

TEST_F(PrecompOverridesTest, TheFirstDifferingRowWinsForATarget) {
    NodeBase* values = add("testValues", origin);
    values->setAttr("double", Var(1.0));
    const std::string first = expose(values, "double");
    const std::string second = expose(values, "double");
    reference->setAttr(first + ".doubleValue", Var(2.0));
    reference->setAttr(second + ".doubleValue", Var(3.0));
    EXPECT_DOUBLE_EQ(collect().at(values->getActiveAttribute("double")).first.as<double>(), 2.0);
    reference->setAttr(first + ".doubleValue", Var(1.0));
    EXPECT_DOUBLE_EQ(collect().at(values->getActiveAttribute("double")).first.as<double>(), 3.0);
}

TEST_F(PrecompOverridesTest, OverridesHoldDuringTheComputationAndAreRestoredAfterIt) {
    TestRectangle* layer = rectangle(10, 10, origin);
    NodeBase* values = add("testValues", origin);
    values->setAttr("string", Var(std::string("stored")));
    reference->setAttr(expose(layer, "size") + ".double2Value", Var(num2<double>{30, 30}));
    reference->setAttr(expose(values, "string") + ".stringValue", Var(std::string("override")));

    const PolyMesh mesh = reference->getAttr("polyMesh").as<PolyMesh>();
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    ASSERT_EQ(mesh.submeshes.front().submeshes.size(), 1u);
    EXPECT_DOUBLE_EQ(mesh.submeshes.front().submeshes.front().fullBoundingBox().size.x, 30.0);

    EXPECT_DOUBLE_EQ(layer->getAttr("size").as<num2<double>>().x, 10.0);
    EXPECT_EQ(values->getAttr("string").as<std::string>(), "stored");
    EXPECT_DOUBLE_EQ(meshOf(layer, "polyMesh").fullBoundingBox().size.x, 10.0);
    EXPECT_TRUE(probe->blocked().empty());
}

TEST_F(PrecompOverridesTest, AListOfPlainRowsIsMalformed) {
    // Rows that are not compounds: a list of plain values.
    NodeBase* plain = add("compNode");
    plain->insertIndexForAttribute("rangeConstraints", -1);
    InputManager manager(plain->getIdAttribute(), nullptr, true);
    EXPECT_FALSE(
        orrery::collectOverrides(plain->getActiveAttribute("rangeConstraints"), manager).has_value());
}

// An inner reference's blocked set stacks on the outer one's and is handed back when it finishes, so the
// outer reference's restore writes stay blocked.
TEST_F(PrecompOverridesTest, NestedOverridesStackTheirBlockedSets) {
    NodeBase* values = add("testValues", origin);
    values->setAttr("int", Var(1));
    auto* inner = add<CompositionReference>("compositionReference", origin);
    orrery::OverrideSet outerSet;
    outerSet.try_emplace(values->getActiveAttribute("int"), Var(2), Var(1));
    {
        const CompositionReference::AppliedOverrides outer(reference, outerSet, {reference});
        {
            orrery::OverrideSet innerSet;
            innerSet.try_emplace(values->getActiveAttribute("int"), Var(3), Var(2));
            const CompositionReference::AppliedOverrides nested(inner, innerSet, {inner});
            EXPECT_EQ(probe->blocked(), (std::set<NodeBase*>{reference, inner}));
            EXPECT_EQ(values->getAttr("int").as<int>(), 3);
        }
        EXPECT_EQ(probe->blocked(), (std::set<NodeBase*>{reference}));
        EXPECT_EQ(values->getAttr("int").as<int>(), 2);
        {
            const CompositionReference::AppliedOverrides unchanged(inner, {}, {inner});
            EXPECT_EQ(probe->blocked(), (std::set<NodeBase*>{reference}));
        }
        EXPECT_EQ(probe->blocked(), (std::set<NodeBase*>{reference}));
    }
    EXPECT_TRUE(probe->blocked().empty());
    EXPECT_EQ(values->getAttr("int").as<int>(), 1);
}

TEST_F(PrecompOverridesTest, NestedReferencesEachApplyTheirOwnOverrides) {
    CompNode* deepest = add<CompNode>("compNode");
    TestRectangle* deep = rectangle(10, 10, deepest);
    auto* inner = add<CompositionReference>("compositionReference", origin);
    connect(deepest, "id", inner, "composition");
    inner->setAttr(expose(deep, "size", inner, deepest) + ".double2Value", Var(num2<double>{20, 20}));
    TestRectangle* shallow = rectangle(10, 10, origin);
    reference->setAttr(expose(shallow, "size") + ".double2Value", Var(num2<double>{40, 40}));

    const PolyMesh mesh = reference->getAttr("polyMesh").as<PolyMesh>();
    const std::vector<PolyMesh>& layers = mesh.submeshes.front().submeshes;
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_EQ(layers[0].submeshes.size(), 1u);
    ASSERT_EQ(layers[0].submeshes.front().submeshes.size(), 1u);
    EXPECT_DOUBLE_EQ(layers[0].submeshes.front().submeshes.front().fullBoundingBox().size.x, 20.0)
        << "the inner reference's override";
    EXPECT_DOUBLE_EQ(layers[1].fullBoundingBox().size.x, 40.0) << "the outer reference's override";
    EXPECT_DOUBLE_EQ(deep->getAttr("size").as<num2<double>>().x, 10.0);
    EXPECT_DOUBLE_EQ(shallow->getAttr("size").as<num2<double>>().x, 10.0);
    EXPECT_TRUE(probe->blocked().empty());
}

} // namespace
