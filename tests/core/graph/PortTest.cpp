#include "core/values/Num.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the connection hooks and, for "ownInputs", registers an internal input of its own.
class HookedNode : public NodeBase {
public:
    void onIncomingConnection(Attribute* attribute) override {
        ++incoming;
        if (attribute->getId() == "ownInputs")
            attribute->port().addInternalInput("value");
    }
    void onOutgoingConnection(Attribute*) override { ++outgoing; }
    int incoming = 0;
    int outgoing = 0;
};

class PortTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        define("hooked",
               {{"value", "double"}, {"position", "double2"}, {"ownInputs", "double"}, {"ref", "nodeId"}},
               [] { return std::make_unique<HookedNode>(); });
        NodeDefinition* number = define("number", {{"n", "double"}});
        number->setDefaultOutput("n");
        define("bare", {{"n", "double"}});
        source = create("hooked");
        target = create("hooked");
    }

    HookedNode& hooks(const std::unique_ptr<NodeBase>& node) { return static_cast<HookedNode&>(*node); }

    std::unique_ptr<NodeBase> source;
    std::unique_ptr<NodeBase> target;
};

TEST_F(PortTest, LinksAreKeptAtBothEnds) {
    Attribute* from = source->getNodeAttribute("value");
    Attribute* to = target->getNodeAttribute("value");
    from->port().addOutput(to);
    EXPECT_EQ(to->inputAttr(), from);
    EXPECT_EQ(to->inputNode(), source.get());
    EXPECT_EQ(to->inputPath().attrId, "value");
    EXPECT_EQ(to->port().inputNodeAttr("position"), source->getNodeAttribute("position"));
    EXPECT_TRUE(from->port().getOutputs().contains(to));
    EXPECT_TRUE(to->port().getInternalInputs().contains(from));
    EXPECT_TRUE(source->getOutConnectedAttributes().contains(from));
    EXPECT_TRUE(target->getInConnectedAttributes().contains(to));
    EXPECT_EQ(hooks(target).incoming, 1);
    EXPECT_EQ(hooks(source).outgoing, 1);

    from->port().addOutput(to);
    EXPECT_EQ(from->port().getOutputs().size(), 1u);
    EXPECT_EQ(hooks(target).incoming, 2);
    EXPECT_EQ(hooks(source).outgoing, 2);

    from->port().removeOutput(to);
    EXPECT_EQ(to->inputAttr(), nullptr);
    EXPECT_TRUE(to->port().getInternalInputs().empty());
    EXPECT_TRUE(source->getOutConnectedAttributes().empty());
    EXPECT_TRUE(target->getInConnectedAttributes().empty());
    EXPECT_EQ(to->inputPath(), AttributePath());
}

TEST_F(PortTest, RelativeInputsCoverAncestorsAndDescendantsOnly) {
    Attribute* x = target->getNodeAttribute("position.x");
    source->getNodeAttribute("value")->port().addOutput(x);
    EXPECT_TRUE(target->getNodeAttribute("position")->port().hasRelativeInput());
    EXPECT_FALSE(target->getNodeAttribute("position.y")->port().hasRelativeInput());
    EXPECT_TRUE(x->port().hasRelativeInput());
    source->getNodeAttribute("value")->port().removeOutput(x);
    EXPECT_FALSE(target->getNodeAttribute("position")->port().hasRelativeInput());
}

TEST_F(PortTest, ANodesOwnInternalInputsWinOverTheConnection) {
    Attribute* to = target->getNodeAttribute("ownInputs");
    source->getNodeAttribute("position")->port().addOutput(to);
    EXPECT_EQ(to->port().getInternalInputs(), (Attribute::AttributeSet{source->getNodeAttribute("value")}));
}

TEST_F(PortTest, IdentitySourcesDeliverTheDefaultOutputToValueInputs) {
    const std::unique_ptr<NodeBase> number = create("number");
    number->setAttr("n", Var(5.0));
    Attribute* value = target->getNodeAttribute("value");
    number->getIdAttribute()->port().addOutput(value);
    EXPECT_EQ(value->inputAttr(), number->getIdAttribute());
    EXPECT_EQ(value->port().inputUsed(), number->getNodeAttribute("n"));
    EXPECT_TRUE(value->port().getInternalInputs().contains(number->getNodeAttribute("n")));
    value->markDirty(false);
    EXPECT_EQ(value->getValue().as<double>(), 5.0);

    Attribute* ref = target->getNodeAttribute("ref");
    number->getIdAttribute()->port().addOutput(ref);
    EXPECT_EQ(ref->port().inputUsed(), number->getIdAttribute());

    const std::unique_ptr<NodeBase> bare = create("bare");
    Attribute* position = target->getNodeAttribute("position.y");
    position->setValue(Var(3.0));
    bare->getIdAttribute()->port().addOutput(position);
    EXPECT_EQ(position->port().inputUsed(), nullptr);
    position->markDirty(false);
    EXPECT_EQ(position->getValue().as<double>(), 3.0);
}

TEST_F(PortTest, NotifiersMakeOutputsAndNullIsRefused) {
    Attribute* position = source->getNodeAttribute("position");
    position->port().addNotifier(nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Cannot add null notifier to .position."));
    EXPECT_FALSE(position->isOutput());
    position->port().addNotifier(source->getNodeAttribute("value"));
    EXPECT_TRUE(source->getNodeAttribute("position.y")->isOutput());
}

TEST_F(PortTest, DynamicNotifiersAreDroppedOnUnmount) {
    Attribute* value = target->getNodeAttribute("value");
    Attribute* other = source->getNodeAttribute("value");
    value->port().addDynamicNotifier(other);
    value->port().addDynamicNotifier(nullptr);
    bool reached = false;
    other->visitor().visitAffected([&](Attribute* affected) { reached = reached || affected == value; });
    EXPECT_TRUE(reached);
    value->unmount();
    reached = false;
    other->visitor().visitAffected([&](Attribute* affected) { reached = reached || affected == value; });
    EXPECT_FALSE(reached);
}

} // namespace
